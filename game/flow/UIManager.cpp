/*
 * Switches the interface between sets of panels, one set per state. Init gathers the distinct
 * panels of all authored states into _uiElements, and ChangeState shows the new state's panels and
 * hides the rest of that list. Init therefore has to come first: a panel not in the list is not
 * hidden by a state change. The click handlers pass the player's choice on to GameManager.
 */
#include "game/flow/UIManager.h"

#include <algorithm>

#include "engine/data/Fields.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/common/ActionExtensions.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/GameManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIManager)
ENGINE_REGISTER_OPERATION(UIManager, OnStartGameClick)
ENGINE_REGISTER_OPERATION(UIManager, OnEndScreenBtnClick)

void UIManager::Visit(engine::Fields& f) {
  f("_stateViews", _stateViews);
  f("_mainMenuCanvasGroup", _mainMenuCanvasGroup);
  f("_clickDistributor", _clickDistributor);
}

void UIManager::Awake() {
  RegisterInstance();
}

void UIManager::OnDestroy() {
  UnregisterInstance();
}

const UIStateViewData* UIManager::ViewOf(UIState state) const {
  for (const UIStateViewData& view : _stateViews) {
    if (view.uIState == state) return &view;
  }
  return nullptr;
}

void UIManager::Init(UIState first) {
  _uiElements.clear();
  for (const UIStateViewData& view : _stateViews) {
    for (const auto& element : view.activeElements) {
      if (!element) continue;
      // A panel may belong to several states but must be listed once: ChangeState erases a single
      // entry per shown panel, so a second one would get it hidden right after being shown.
      if (std::find(_uiElements.begin(), _uiElements.end(), element) != _uiElements.end()) {
        continue;
      }
      _uiElements.push_back(element);
      // Directly, not through Hide: nothing should animate out at start-up.
      element->GetObject().SetActive(false);
    }
  }
  ChangeState(first);
}

void UIManager::ChangeState(UIState state) {
  ActionExtensions::SafeInvoke(StateChangingEvent, state);
  _nextState = state;
  const UIStateViewData* view = ViewOf(state);
  // A state with no authored view gets an empty set, which hides every collected panel.
  _requestedViewData = view ? *view : UIStateViewData{};
  // Starts from all panels and strikes out the shown ones: with A, B and C collected and a state
  // that wants B and C, only A is hidden.
  _stateDisabledUiElements = _uiElements;
  // By index and by copied handle: a panel's Show or Hide may itself change the state.
  for (size_t i = 0; i < _requestedViewData.activeElements.size(); ++i) {
    engine::Ref<UIElement> element = _requestedViewData.activeElements[i];
    if (!element) continue;
    element->Show();
    auto it = std::find(_stateDisabledUiElements.begin(), _stateDisabledUiElements.end(), element);
    if (it != _stateDisabledUiElements.end()) _stateDisabledUiElements.erase(it);
  }
  for (size_t i = 0; i < _stateDisabledUiElements.size(); ++i) {
    engine::Ref<UIElement> element = _stateDisabledUiElements[i];
    if (element) element->Hide();
  }
  // Set after the panels have switched, so code run from a panel's Show or Hide still reads the
  // old state here and the new one from NextState().
  _currentState = state;
  ActionExtensions::SafeInvoke(EnterStateEvent, state);
}

void UIManager::AltHideCurrentState() {
  // The state itself stays as it is, so AltShowCurrentState later finds the same panels.
  if (const UIStateViewData* view = ViewOf(_currentState)) {
    for (const auto& element : view->activeElements) {
      if (element) element->AltHide();
    }
  }
}

void UIManager::AltShowCurrentState() {
  if (const UIStateViewData* view = ViewOf(_currentState)) {
    for (const auto& element : view->activeElements) {
      if (element) element->AltShow();
    }
  }
}

void UIManager::SwitchUIVisibility() {
  // Flips cleanly between 0 and 1 only; an alpha of 0.3 would become 0.7.
  if (_mainMenuCanvasGroup) _mainMenuCanvasGroup->SetAlpha(1 - _mainMenuCanvasGroup->Alpha());
}

void UIManager::OnStartGameClick() {
  if (GameManager* manager = GameManager::Instance()) manager->OnLevelStarted();
}

void UIManager::OnEndScreenBtnClick() {
  if (GameManager* manager = GameManager::Instance()) manager->UserTriggeredTransitionToNextLevel();
}

void UIManager::OnTestWinLoseClick(bool isWin) {
  if (GameManager* manager = GameManager::Instance()) manager->FinishLevel(isWin, false);
}

}  // namespace game
