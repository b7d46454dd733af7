/*
 * Connects the feel settings to their data names and checks the few values that have a required
 * range. JuiceSettings::Visit passes the nine groups to the visitor, and each group's own Visit
 * names the fields inside it. CheckContent then builds its report paths from those same names,
 * written out by hand, so a renamed field has to be changed in both places.
 */
#include "game/data/JuiceSettings.h"

#include <string>

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(JuiceSettings)

void JuiceSettings::WinScreenJuice::Visit(engine::Fields& f) {
  f("ScreenDelay", ScreenDelay);
  f("IntervalBetweenCameraAndScreenTransition", IntervalBetweenCameraAndScreenTransition);
  f("ScreenDelayWithGoals", ScreenDelayWithGoals);
  f("ContinueButtonDelay", ContinueButtonDelay);
  f("CoinsCountBounceOnIncrement", CoinsCountBounceOnIncrement);
  f("CoinsCounterOnFinalPositionBounce", CoinsCounterOnFinalPositionBounce);
  f("CoinsCounterToFinalPositionDuration", CoinsCounterToFinalPositionDuration);
  f("CoinsCounterToFinalPositionEase", CoinsCounterToFinalPositionEase);
  // A group inside a group: CoinsConfiguration has its own Visit, which adds one more level to the
  // paths, as in /fields/_winScreen/CoinsConfiguration/XPositionRange.
  f("CoinsConfiguration", CoinsConfiguration);
  f("MovesLeftToWinScreenDuration", MovesLeftToWinScreenDuration);
  f("MovesLeftToWinScreenEase", MovesLeftToWinScreenEase);
  f("MovesLeftAppearDuration", MovesLeftAppearDuration);
  f("MovesLeftAppearScale", MovesLeftAppearScale);
  f("MovesLeftAppearAlpha", MovesLeftAppearAlpha);
  f("MovesLeftAppearEase", MovesLeftAppearEase);
  f("MovesLeftToCoinsCounterDuration", MovesLeftToCoinsCounterDuration);
  f("MovesLeftToCoinsCounterScale", MovesLeftToCoinsCounterScale);
  f("MovesLeftToCoinsCounterAlpha", MovesLeftToCoinsCounterAlpha);
  f("MovesLeftToCoinsCounterEase", MovesLeftToCoinsCounterEase);
  f("MovesLeftTitleHideDuration", MovesLeftTitleHideDuration);
  f("MovesLeftTitleHideEase", MovesLeftTitleHideEase);
  f("VictorySound", VictorySound);
  f("ConfettiSound", ConfettiSound);
  f("HapticsInSequence", HapticsInSequence);
  f("HapticsInterval", HapticsInterval);
}

void JuiceSettings::LoseScreenJuice::Visit(engine::Fields& f) {
  f("ShakeEnabled", ShakeEnabled);
  // The win screen uses this name and ScreenDelay too; the enclosing _winScreen or _loseScreen
  // keeps them apart.
  f("IntervalBetweenCameraAndScreenTransition", IntervalBetweenCameraAndScreenTransition);
  // CheckContent spells this name in its path for Randomness.
  f("CameraShake", CameraShake);
  f("ScreenDelay", ScreenDelay);
  f("DefeatSound", DefeatSound);
  f("LoseConditionCounterBounce", LoseConditionCounterBounce);
  f("RestartDelay", RestartDelay);
}

void JuiceSettings::GoalsJuice::Visit(engine::Fields& f) {
  f("SliderUpdateDuration", SliderUpdateDuration);
  f("SliderUpdateEase", SliderUpdateEase);
  f("GoalsLeftTextBounce", GoalsLeftTextBounce);
  f("GoalCompleteBounce", GoalCompleteBounce);
  f("CompleteMarkFadeIn", CompleteMarkFadeIn);
  // One sprite for each value of GoalType, under matching names; a new goal type needs its own
  // line here.
  f("Type1Sprite", Type1Sprite);
  f("Type2Sprite", Type2Sprite);
  f("Type3Sprite", Type3Sprite);
}

void JuiceSettings::MiscJuice::Visit(engine::Fields& f) {
  f("BoosterHammerAppearDuration", BoosterHammerAppearDuration);
  f("BoosterHammerAppearEase", BoosterHammerAppearEase);
  f("BoosterHammerDisappearDuration", BoosterHammerDisappearDuration);
  f("BoosterHammerDisappearEase", BoosterHammerDisappearEase);
  f("BoosterPriceBounceDuration", BoosterPriceBounceDuration);
  f("BoosterPriceBounceCurve", BoosterPriceBounceCurve);
  f("BoosterPriceBounceColor", BoosterPriceBounceColor);
  f("TimerBoostedBounce", TimerBoostedBounce);
  f("MovesBoostedBounce", MovesBoostedBounce);
}

void JuiceSettings::InteractionSoundsJuice::Visit(engine::Fields& f) {
  f("BoosterHammerMoveSound", BoosterHammerMoveSound);
  f("BoosterHammerHitSound", BoosterHammerHitSound);
  f("ButtonTapSound", ButtonTapSound);
  f("CannotAffordBoosterSound", CannotAffordBoosterSound);
  f("ClosePopupSound", ClosePopupSound);
  f("TakeObjectSound", TakeObjectSound);
  f("DropObjectSound", DropObjectSound);
  f("LockedBottleClickSound", LockedBottleClickSound);
  f("UnlockedBottleClickSound", UnlockedBottleClickSound);
  f("TapeTiedSound", TapeTiedSound);
  f("BottleTakeOffSound", BottleTakeOffSound);
}

void JuiceSettings::VfxJuice::Visit(engine::Fields& f) {
  f("HammerHitVfx", HammerHitVfx);
  f("UnlockTrayCellVfx", UnlockTrayCellVfx);
  f("BottleExplodeVfx", BottleExplodeVfx);
  f("BottleTapedVfx", BottleTapedVfx);
}

void JuiceSettings::TapesLineJuice::Visit(engine::Fields& f) {
  f("ConveyorSpeed", ConveyorSpeed);
  f("ReorderInterval", ReorderInterval);
  f("ReorderDuration", ReorderDuration);
  f("ReorderJumpHeight", ReorderJumpHeight);
}

void JuiceSettings::TapeJuice::Visit(engine::Fields& f) {
  f("AlongLineSpeed", AlongLineSpeed);
  f("EndOffset", EndOffset);
  f("ToBottleDuration", ToBottleDuration);
  f("ToBottleEase", ToBottleEase);
  f("SizeOnTrack", SizeOnTrack);
}

void JuiceSettings::BottleJuice::Visit(engine::Fields& f) {
  f("BottleToCellDuration", BottleToCellDuration);
  f("BottleToCellEase", BottleToCellEase);
  f("BottleToCellJumpPower", BottleToCellJumpPower);
  f("ShrinkDuration", ShrinkDuration);
  f("ShrinkEase", ShrinkEase);
  f("BottleShrinkDelay", BottleShrinkDelay);
  f("LockedShake", LockedShake);
  f("BlockerHighlight", BlockerHighlight);
  f("EnterTrayBounce", EnterTrayBounce);
}

void JuiceSettings::Visit(engine::Fields& f) {
  // These names form the part of each path right after /fields/. A group left out here would keep
  // its defaults, since the public getters give const access only.
  f("_winScreen", _winScreen);
  f("_loseScreen", _loseScreen);
  f("_goals", _goals);
  f("_misc", _misc);
  f("_interactionSounds", _interactionSounds);
  f("_vfx", _vfx);
  // The line's conveyor and reordering values are a separate group from _tapes, which holds those
  // of a tape's own travel.
  f("_tapesLine", _tapesLine);
  f("_tapes", _tapes);
  f("_bottles", _bottles);
}

// Looks at values in the win and lose screen groups only. No check returns early, so one pass can
// report several faults.
void JuiceSettings::CheckContent(const ContentReport& report) const {
  // Ranges the game draws from: an empty integer range would always give its start.
  auto range = [&](const IntRange& r, const char* at) {
    // Equal ends are refused here: From 3 and To 3 leaves no whole number to draw, while From 3
    // and To 4 passes and can give only 3.
    if (r.To <= r.From) report(at, "expected To above From (To is excluded)");
  };
  auto span = [&](const FloatRange& r, const char* at) {
    // Equal ends are fine for real numbers: 0.5 to 0.5 is simply a fixed duration, while 0.5 to
    // 0.4 is reported.
    if (r.To < r.From) report(at, "expected To at or above From");
  };
  const auto& coins = _winScreen.CoinsConfiguration;
  // Positions are whole numbers and take the strict check; the two durations below are real
  // numbers and take the looser one.
  range(coins.XPositionRange, "/fields/_winScreen/CoinsConfiguration/XPositionRange");
  range(coins.YPositionRange, "/fields/_winScreen/CoinsConfiguration/YPositionRange");
  span(coins.MoveToInitDuration, "/fields/_winScreen/CoinsConfiguration/MoveToInitDuration");
  span(coins.MoveToEndDuration, "/fields/_winScreen/CoinsConfiguration/MoveToEndDuration");
  // Checked even when ShakeEnabled is off, so the shake's data stays valid for when it is switched
  // on.
  const float randomness = _loseScreen.CameraShake.Randomness;
  // Both limits are allowed: 0 and 180 pass, -1 and 181 are reported.
  if (randomness < 0 || randomness > 180) {
    report("/fields/_loseScreen/CameraShake/Randomness", "expected degrees within 0..180");
  }
  // Zero, the default, passes and asks for no pulses.
  if (_winScreen.HapticsInSequence < 0) {
    report("/fields/_winScreen/HapticsInSequence", "expected 0 or more pulses");
  }
}

}  // namespace game
