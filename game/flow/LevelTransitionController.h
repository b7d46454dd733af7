#pragma once
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/common/SceneSingleton.h"
#include "game/flow/LevelTransitionEventCaptor.h"

namespace game {

// The animated cover between levels. ShowScreen covers the view and runs its action once
// the animation reports the screen fully covered; HideScreen uncovers it.
class LevelTransitionController final : public engine::Component,
                                        public SceneSingleton<LevelTransitionController> {
  ENGINE_COMPONENT(LevelTransitionController)
 public:
  static inline const int HideParamKeyHash = engine::Animator::StringToHash("hide");
  static inline const int ShowAnimationKeyHash = engine::Animator::StringToHash("Show");

  // Switches the interface to LoadingScreen and restarts the covering animation; a second
  // call before the cover completes replaces the pending action.
  void ShowScreen(std::function<void()> onComplete);
  // Also lets taps through from now on, while the cover is still sliding away.
  void HideScreen();
  // Runs the pending action at most once.
  void OnShowWithoutLogoComplete();

  bool HasPendingAction() const { return static_cast<bool>(_onShowWithoutLogoCompleteAction); }

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayShowFromStart();
  // Through the cover's own group, so a cover on its way out lets taps reach what it uncovers.
  void SetBlocksTaps(bool blocks);

  engine::Ref<engine::Animator> _screenAnimator;
  engine::Ref<LevelTransitionEventCaptor> _eventCaptor;
  std::function<void()> _onShowWithoutLogoCompleteAction;
};

}  // namespace game
