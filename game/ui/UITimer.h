#pragma once
#include <climits>
#include <functional>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/flow/LimitDisplay.h"
#include "game/ui/MovesLeftTextHolder.h"
#include "game/ui/TweenAnimatedUIElement.h"

namespace game {

// The time-left clock of a level lost on time. The game timer owns the seconds and calls
// in every frame; the clock writes its text and flashes its warning colour only when the
// whole second changes.
class UITimer final : public TweenAnimatedUIElement, public LimitDisplay {
  ENGINE_COMPONENT(UITimer)
 public:
  struct SecondsLeftToColor {
    int SecondsLeft = 0;
    engine::Color Color = engine::Color::Clear();
    void Visit(engine::Fields& f) {
      f("SecondsLeft", SecondsLeft);
      f("Color", Color);
    }
  };

  void Initialize(int initSeconds) override;
  void UpdateTimeLeft(float totalSecondsLeft);
  void UpdateTimeLeftColor(int secondsLeft);
  void UpdateVisibility(bool visible) override;
  void UpdateUnlimitedMoves(bool unlimitedMoves) override;
  // Plays the added-time pop-up; `onComplete` runs when its animation ends (at once when
  // no pop-up is authored).
  void BoostTime(int time, std::function<void()> onComplete);
  void BounceOnNoTime();
  void ShowLeft(float left) override { UpdateTimeLeft(left); }
  void PlayBoost(int amount, std::function<void()> landed) override {
    BoostTime(amount, std::move(landed));
  }
  void BounceOnLimit() override { BounceOnNoTime(); }

  bool UnlimitedTimeActive() const { return _unlimitedTimeActive; }
  MovesLeftTextHolder* TimeLeftHolder() const { return _timeLeftHolder.Get(); }

  engine::CanvasGroup* ContentHolder() const { return _contentHolderCG.Get(); }
  // Shown with its content hidden: only a level whose limit it counts sets it up again.
  void Show() override;

  void Visit(engine::Fields& f) override;

 private:
  engine::Ref<engine::CanvasGroup> _contentHolderCG;
  engine::Ref<engine::CanvasGroup> _titleTextCg;
  engine::Ref<engine::Image> _unlimitedMovesIcon;
  engine::Ref<engine::Animator> _defeatAnimator;
  std::vector<SecondsLeftToColor> _secondsLeftToColor;
  engine::Ref<MovesLeftTextHolder> _timeLeftHolder;
  engine::AssetRef<engine::Template> _boostedTime;

  bool _unlimitedTimeActive = false;
  int _wasSecondsLeft = INT_MAX;
};

}  // namespace game
