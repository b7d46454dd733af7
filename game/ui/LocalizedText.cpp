/*
 * Keeps the label in step with the stored term: creation, a new term and a language change all go
 * through Refresh.
 */
#include "game/ui/LocalizedText.h"

#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LocalizedText)

void LocalizedText::Visit(engine::Fields& f) {
  f("_term", _term);
}

void LocalizedText::Awake() {
  _label = GetComponent<engine::TextLabel>();
  GetWorld().L10n().LanguageChangedEvent.Subscribe(this, &LocalizedText::Refresh);
  Refresh();
}

void LocalizedText::OnDestroy() {
  GetWorld().L10n().LanguageChangedEvent.Unsubscribe(this, &LocalizedText::Refresh);
}

// Before Awake there is no label yet, so this just stores the term and Awake shows it.
void LocalizedText::SetTerm(std::string term) {
  _term = std::move(term);
  Refresh();
}

void LocalizedText::Refresh() {
  if (_label) _label->SetText(GetWorld().L10n().Translate(_term));
}

}  // namespace game
