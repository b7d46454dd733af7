/*
 * Plays a text animation when a level announces its win pause. The text object stays off after
 * Show until Play turns it on and starts the state from the beginning.
 */
#include "game/ui/UIFlyText.h"

#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"
#include "game/flow/Level.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIFlyText)

void UIFlyText::Visit(engine::Fields& f) {
  f("_animator", _animator);
}

void UIFlyText::Awake() {
  RegisterInstance();
  Level::WinPauseStartedEvent.Subscribe(this, &UIFlyText::OnWinPauseStarted);
}

void UIFlyText::OnDestroy() {
  // Matches Awake, so the static event keeps no listener to a destroyed object.
  Level::WinPauseStartedEvent.Unsubscribe(this, &UIFlyText::OnWinPauseStarted);
  UnregisterInstance();
}

void UIFlyText::Show() {
  UIElement::Show();
  if (_animator) _animator->GetObject().SetActive(false);
}

void UIFlyText::Play() {
  if (!_animator) return;
  if (!_animator->GetObject().ActiveInHierarchy()) _animator->GetObject().SetActive(true);
  _animator->Play("FlyText", 0, 0);
}

}  // namespace game
