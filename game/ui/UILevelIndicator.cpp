/*
 * Writes the current level number into a translated label, refreshed on each show and on a
 * language change, whether or not the panel is visible.
 */
#include "game/ui/UILevelIndicator.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"
#include "game/common/Saturating.h"
#include "game/services/PlayerPrefsManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UILevelIndicator)

void UILevelIndicator::Visit(engine::Fields& f) {
  TweenAnimatedUIElement::Visit(f);
  f("_text", _text);
  f("_textFormat", _textFormat);
}

void UILevelIndicator::Awake() {
  GetWorld().L10n().LanguageChangedEvent.Subscribe(this, &UILevelIndicator::UpdateText);
}

void UILevelIndicator::OnDestroy() {
  GetWorld().L10n().LanguageChangedEvent.Unsubscribe(this, &UILevelIndicator::UpdateText);
}

void UILevelIndicator::Show() {
  // Done before the base Show, which returns early for a panel already shown.
  UpdateText();
  TweenAnimatedUIElement::Show();
}

void UILevelIndicator::UpdateText() {
  const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  // Four completed levels give 5, and missing preferences give 1. The saturating add keeps the
  // largest int from overflowing.
  const int number = SaturatingAdd(prefs ? prefs->CompleteLevelsCount() : 0, 1);
  if (_text) _text->SetText(engine::Format(GetWorld().L10n().Translate(_textFormat), {number}));
}

}  // namespace game
