/*
 * Gathers the timings, eases, bounces, sounds and effects of the game's screens and objects into
 * one asset, split into nested groups. Each group is a plain struct held by value, with defaults
 * in its declaration and a Visit that names its fields. Callers read a group through its const
 * getter, so values change only through Visit. A new field therefore needs both a declaration here
 * and a line in its group's Visit, or it stays at its default.
 */
#pragma once
#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "game/data/BounceConfiguration.h"
#include "game/data/CoinsConfiguration.h"
#include "game/data/FadeConfiguration.h"
#include "game/data/ShakeConfiguration.h"
#include "game/data/SoundProfile.h"

namespace game {

// Every number that shapes how the game feels. A missing sound plays nothing and a missing
// effect spawns nothing.
class JuiceSettings final : public engine::Asset {
  ENGINE_ASSET(JuiceSettings)
 public:
  using SoundRef = engine::AssetRef<SoundProfile>;
  using EffectRef = engine::AssetRef<engine::Template>;

  struct WinScreenJuice {
    float ScreenDelay = 0;
    float IntervalBetweenCameraAndScreenTransition = 0;
    float ScreenDelayWithGoals = 0;
    float ContinueButtonDelay = 0;
    BounceConfiguration CoinsCountBounceOnIncrement;
    BounceConfiguration CoinsCounterOnFinalPositionBounce;
    float CoinsCounterToFinalPositionDuration = 0;
    engine::Ease CoinsCounterToFinalPositionEase = engine::Ease::Unset;
    // The type is written with game:: because the member has the same name, which would otherwise
    // hide the type inside this struct.
    game::CoinsConfiguration CoinsConfiguration;
    float MovesLeftToWinScreenDuration = 0;
    engine::Ease MovesLeftToWinScreenEase = engine::Ease::Unset;
    // Read at the figure's number n.
    engine::AnimationCurve MovesLeftAppearDuration;
    // The single 1.0f fills all three axes, so the default is a uniform scale of one.
    glm::vec3 MovesLeftAppearScale{1.0f};
    float MovesLeftAppearAlpha = 0;
    engine::Ease MovesLeftAppearEase = engine::Ease::Unset;
    // A curve like MovesLeftAppearDuration, not a fixed number, so the duration depends on the
    // point it is read at.
    engine::AnimationCurve MovesLeftToCoinsCounterDuration;
    glm::vec3 MovesLeftToCoinsCounterScale{1.0f};
    float MovesLeftToCoinsCounterAlpha = 0;
    engine::Ease MovesLeftToCoinsCounterEase = engine::Ease::Unset;
    float MovesLeftTitleHideDuration = 0;
    engine::Ease MovesLeftTitleHideEase = engine::Ease::Unset;
    SoundRef VictorySound;
    SoundRef ConfettiSound;
    int HapticsInSequence = 0;
    float HapticsInterval = 0.1f;
    void Visit(engine::Fields& f);
  };

  // Several fields mirror those of the win screen but are tuned apart from it.
  struct LoseScreenJuice {
    bool ShakeEnabled = false;
    // Starts at 1, while the win screen's field of the same name starts at 0.
    float IntervalBetweenCameraAndScreenTransition = 1;
    // Kept and checked whether or not ShakeEnabled is set; its Randomness has to stay within 0 to
    // 180 degrees.
    ShakeConfiguration CameraShake;
    float ScreenDelay = 0;
    SoundRef DefeatSound;
    BounceConfiguration LoseConditionCounterBounce;
    float RestartDelay = 2;
    void Visit(engine::Fields& f);
  };

  struct GoalsJuice {
    float SliderUpdateDuration = 0;
    engine::Ease SliderUpdateEase = engine::Ease::Unset;
    BounceConfiguration GoalsLeftTextBounce;
    BounceConfiguration GoalCompleteBounce;
    FadeConfiguration CompleteMarkFadeIn;
    // The three sprites are named after the values of GoalType, as the amounts in LevelGoal are.
    engine::AssetRef<engine::Sprite> Type1Sprite;
    engine::AssetRef<engine::Sprite> Type2Sprite;
    engine::AssetRef<engine::Sprite> Type3Sprite;
    void Visit(engine::Fields& f);
  };

  struct MiscJuice {
    float BoosterHammerAppearDuration = 1;
    // The two hammer eases are the only ones in this asset that start with a real curve; the
    // others start Unset.
    engine::Ease BoosterHammerAppearEase = engine::Ease::InOutSine;
    float BoosterHammerDisappearDuration = 0.5f;
    engine::Ease BoosterHammerDisappearEase = engine::Ease::InOutSine;
    float BoosterPriceBounceDuration = 0.3f;
    engine::AnimationCurve BoosterPriceBounceCurve;
    engine::Color BoosterPriceBounceColor = engine::Color::White();
    BounceConfiguration TimerBoostedBounce;
    BounceConfiguration MovesBoostedBounce;
    void Visit(engine::Fields& f);
  };

  // Each sound can be left out on its own, because a missing one is simply silent.
  struct InteractionSoundsJuice {
    SoundRef BoosterHammerMoveSound;
    SoundRef BoosterHammerHitSound;
    SoundRef ButtonTapSound;
    SoundRef CannotAffordBoosterSound;
    SoundRef ClosePopupSound;
    SoundRef TakeObjectSound;
    SoundRef DropObjectSound;
    SoundRef LockedBottleClickSound;
    SoundRef UnlockedBottleClickSound;
    SoundRef TapeTiedSound;
    SoundRef BottleTakeOffSound;
    void Visit(engine::Fields& f);
  };

  struct VfxJuice {
    EffectRef HammerHitVfx;
    EffectRef UnlockTrayCellVfx;
    EffectRef BottleExplodeVfx;
    EffectRef BottleTapedVfx;
    void Visit(engine::Fields& f);
  };

  struct TapesLineJuice {
    // The defaults in this group are all above zero, unlike the many timings elsewhere that start
    // at 0 until the data sets them.
    float ConveyorSpeed = 0.1f;
    float ReorderInterval = 0.01f;
    float ReorderDuration = 0.2f;
    float ReorderJumpHeight = 0.5f;
    void Visit(engine::Fields& f);
  };

  struct TapeJuice {
    float AlongLineSpeed = 1;
    float EndOffset = 0.3f;
    // Starts at 0, unlike AlongLineSpeed, so the data has to give the move to the bottle its
    // length.
    float ToBottleDuration = 0;
    engine::Ease ToBottleEase = engine::Ease::Unset;
    float SizeOnTrack = 0.3f;
    void Visit(engine::Fields& f);
  };

  struct BottleJuice {
    float BottleToCellDuration = 0;
    engine::Ease BottleToCellEase = engine::Ease::Unset;
    float BottleToCellJumpPower = 0;
    float ShrinkDuration = 0;
    engine::Ease ShrinkEase = engine::Ease::Unset;
    float BottleShrinkDelay = 0;
    // A bounce configuration despite its name; the ShakeConfiguration type is used only for the
    // lose screen's camera.
    BounceConfiguration LockedShake;
    // The bounce of the bottles in the way of a tapped blocked one; their halo shows for
    // its duration.
    BounceConfiguration BlockerHighlight;
    BounceConfiguration EnterTrayBounce;
    void Visit(engine::Fields& f);
  };

  // The getters return references into this asset, so a caller must not keep one longer than the
  // asset lives.
  const WinScreenJuice& WinScreen() const { return _winScreen; }
  const LoseScreenJuice& LoseScreen() const { return _loseScreen; }
  const GoalsJuice& Goals() const { return _goals; }
  const MiscJuice& Misc() const { return _misc; }
  const InteractionSoundsJuice& InteractionSounds() const { return _interactionSounds; }
  const VfxJuice& VFX() const { return _vfx; }
  const TapesLineJuice& TapesLine() const { return _tapesLine; }
  const TapeJuice& Tapes() const { return _tapes; }
  const BottleJuice& Bottles() const { return _bottles; }

  // Forwards to the groups' own Visit methods, which are not virtual since the structs share no
  // base.
  void Visit(engine::Fields& f) override;
  void CheckContent(const ContentReport& report) const override;

 private:
  WinScreenJuice _winScreen;
  LoseScreenJuice _loseScreen;
  GoalsJuice _goals;
  MiscJuice _misc;
  InteractionSoundsJuice _interactionSounds;
  VfxJuice _vfx;
  TapesLineJuice _tapesLine;
  TapeJuice _tapes;
  BottleJuice _bottles;
};

}  // namespace game
