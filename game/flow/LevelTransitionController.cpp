/*
 * Covers the view between levels and runs a pending action once the cover is complete. ShowScreen
 * blocks taps, stores the action and restarts the show animation; the event captor then reports
 * back to OnShowWithoutLogoComplete, which takes the action out and runs it. HideScreen lets taps
 * through and triggers the way out.
 */
#include "game/flow/LevelTransitionController.h"

#include <utility>

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "game/common/ActionExtensions.h"
#include "game/flow/UIManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LevelTransitionController)

void LevelTransitionController::Visit(engine::Fields& f) {
  f("_screenAnimator", _screenAnimator);
  f("_eventCaptor", _eventCaptor);
}

void LevelTransitionController::Awake() {
  RegisterInstance();
  if (_eventCaptor) {
    _eventCaptor->ShowWithoutLogoCompleteEvent.Subscribe(
        this, &LevelTransitionController::OnShowWithoutLogoComplete);
  }
}

void LevelTransitionController::OnDestroy() {
  if (_eventCaptor) {
    _eventCaptor->ShowWithoutLogoCompleteEvent.Unsubscribe(
        this, &LevelTransitionController::OnShowWithoutLogoComplete);
  }
  UnregisterInstance();
}

void LevelTransitionController::Start() {
  // A freshly loaded scene starts covered.
  PlayShowFromStart();
}

void LevelTransitionController::PlayShowFromStart() {
  if (_screenAnimator) _screenAnimator->Play(ShowAnimationKeyHash, 0, 0);
}

void LevelTransitionController::SetBlocksTaps(bool blocks) {
  // Without a CanvasGroup on this object the call changes nothing.
  if (auto* group = GetObject().GetComponent<engine::CanvasGroup>()) {
    group->SetBlocksRaycasts(blocks);
  }
}

void LevelTransitionController::ShowScreen(std::function<void()> onComplete) {
  SetBlocksTaps(true);
  if (UIManager* ui = UIManager::Instance()) ui->ChangeState(UIState::LoadingScreen);
  // Stored before the animation restarts, so its report finds the new action.
  _onShowWithoutLogoCompleteAction = std::move(onComplete);
  // A hide trigger still set from an earlier HideScreen could otherwise pull the new cover away
  // again.
  if (_screenAnimator) _screenAnimator->ResetTrigger(HideParamKeyHash);
  PlayShowFromStart();
}

void LevelTransitionController::HideScreen() {
  // A leaving cover no longer stands between the player and the board or menu.
  SetBlocksTaps(false);
  if (_screenAnimator) _screenAnimator->SetTrigger(HideParamKeyHash);
}

void LevelTransitionController::OnShowWithoutLogoComplete() {
  // Taken out first: the action may well cover the screen again with a new one.
  std::function<void()> action = std::exchange(_onShowWithoutLogoCompleteAction, nullptr);
  ActionExtensions::SafeInvoke(action);
}

}  // namespace game
