#pragma once
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/common/SceneSingleton.h"
#include "game/data/UIState.h"
#include "game/flow/ClickDistributor.h"
#include "game/flow/UIElement.h"
#include "game/flow/UIStateViewData.h"

namespace game {

// The interface's state machine: entering a state shows the panels authored for it and
// hides every other panel any state names; it also picks the camera projection per state.
class UIManager final : public engine::Component, public SceneSingleton<UIManager> {
  ENGINE_COMPONENT(UIManager)
 public:
  // Collects every element once, switches them all off and enters the first state.
  void Init(UIState first = UIState::Start);
  void ChangeState(UIState state);
  void AltHideCurrentState();
  void AltShowCurrentState();
  // Flips the start screen's interface between shown and faded (a debug switch).
  void SwitchUIVisibility();
  // Bound to the main menu's play control: the game manager starts the next level.
  void OnStartGameClick();
  // Called when the win screen has hidden after the player's tap on continue.
  void OnEndScreenBtnClick();
  // Bound to a test control: ends the level as won or lost.
  void OnTestWinLoseClick(bool isWin);

  // The first element whose class is exactly T (a derived class does not count), or null.
  template <class T>
  T* ElementByType() const {
    for (const auto& element : _uiElements) {
      if (element && typeid(*element.Get()) == typeid(T)) return static_cast<T*>(element.Get());
    }
    return nullptr;
  }

  // The first element that also is an `I` (an interface a higher folder implements).
  template <class I>
  UIElement* ElementWith() const {
    for (const auto& element : _uiElements) {
      if (element && dynamic_cast<const I*>(element.Get())) return element.Get();
    }
    return nullptr;
  }

  game::ClickDistributor* ClickDistributor() const { return _clickDistributor.Get(); }
  // The state being entered by the change in progress, or the last one entered.
  UIState NextState() const { return _nextState; }
  // The state whose elements were last shown; set at the end of a change.
  UIState CurrentState() const { return _currentState; }
  const std::vector<engine::Ref<UIElement>>& UIElements() const { return _uiElements; }

  // Raised once per change, after CurrentState is set.
  engine::Event<UIState> EnterStateEvent;
  // Raised as a state change begins, before its panels show: the camera's projection and
  // the world bend follow it.
  static inline engine::Event<UIState> StateChangingEvent;

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The first entry for a state; null when none is authored (treated as no elements).
  const UIStateViewData* ViewOf(UIState state) const;

  std::vector<UIStateViewData> _stateViews;
  engine::Ref<engine::CanvasGroup> _mainMenuCanvasGroup;
  engine::Ref<game::ClickDistributor> _clickDistributor;

  UIState _nextState = UIState::Start;
  UIState _currentState = UIState::Start;
  UIStateViewData _requestedViewData;
  std::vector<engine::Ref<UIElement>> _stateDisabledUiElements;
  std::vector<engine::Ref<UIElement>> _uiElements;
};

}  // namespace game
