#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/flow/UIElement.h"
#include "game/ui/TweenAnimationBase.h"

namespace game {

// A panel that plays its authored tweens when shown or hidden and stays active for
// `_hideDelay` of game time after a hide, so the out-animations can be seen.
//
// A hide while a deactivation is already pending replaces it: the wait starts again from
// the latest hide and only one routine is ever pending, so the Show that cancels it leaves
// nothing behind that could switch the panel off later.
class TweenAnimatedUIElement : public UIElement {
  ENGINE_COMPONENT(TweenAnimatedUIElement)
 public:
  void Show() override;
  void AltShow() override;
  void Hide() override;
  void AltHide() override;
  // Off at once, no animation; running tweens and a pending deactivation are left alone.
  void InstantHide();

  engine::Routine DelayHideRoutine(float delay);
  engine::Routine DelayAltHideRoutine(float delay);

  bool IsShown() const { return _isShown; }
  // A delayed deactivation is waiting to run.
  bool HideIsPending() const;

  void Visit(engine::Fields& f) override;

 private:
  using AnimationList = std::vector<engine::Ref<TweenAnimationBase>>;

  void ShowWith(const AnimationList& animations, bool alternative);
  void HideWith(const AnimationList& animations, bool alternative);
  void PlayAll(const AnimationList& animations);
  void StopPendingHide();

  float _hideDelay = 0.3f;
  AnimationList _inAnimations;
  AnimationList _outAnimations;
  AnimationList _altInAnimations;
  AnimationList _altOutAnimations;
  bool _isShown = false;
  std::vector<engine::Tween> _activeTweens;
  engine::RoutineHandle _hideRoutine;
};

}  // namespace game
