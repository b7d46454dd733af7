#include "game/board/TapesCounter.h"

#include <string>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TapesCounter)

void TapesCounter::Awake() {
  GetWorld().L10n().LanguageChangedEvent.Subscribe(this, &TapesCounter::ShowCaption);
  ShowCaption();
}

void TapesCounter::OnDestroy() {
  GetWorld().L10n().LanguageChangedEvent.Unsubscribe(this, &TapesCounter::ShowCaption);
}

void TapesCounter::UpdateCount(int count) {
  if (_text) _text->SetText(std::to_string(count));
}

void TapesCounter::ShowCaption() {
  if (_caption) _caption->SetText(GetWorld().L10n().Translate("left"));
}

}  // namespace game
