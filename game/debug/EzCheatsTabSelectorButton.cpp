/*
 * Shows a tab's name and marks the tab as active or not by recolouring the background.
 */
#include "game/debug/EzCheatsTabSelectorButton.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EzCheatsTabSelectorButton)

void EzCheatsTabSelectorButton::SetText(std::string_view text) {
  if (_text) _text->SetText(text);
}

void EzCheatsTabSelectorButton::SetActive(bool active) {
  // Recorded even without a background, so ShowsActive answers either way.
  _showsActive = active;
  if (_bg) _bg->SetColor(active ? _activeColor : _inactiveColor);
}

}  // namespace game
