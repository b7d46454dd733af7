/*
 * Shows the added time in the current language and keeps the callback for the inherited
 * OnAnimationComplete. Awake and OnDestroy bracket the language subscription.
 */
#include "game/ui/BoostedTime.h"

#include "engine/core/World.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BoostedTime)
ENGINE_REGISTER_OPERATION(BoostedTime, OnAnimationComplete)

void BoostedTime::Visit(engine::Fields& f) {
  f("_text", _text);
  f("_textFormat", _textFormat);
}

void BoostedTime::Awake() {
  GetWorld().L10n().LanguageChangedEvent.Subscribe(this, &BoostedTime::UpdateText);
}

void BoostedTime::OnDestroy() {
  // Must mirror Awake, so that a language change does not call a destroyed pop-up.
  GetWorld().L10n().LanguageChangedEvent.Unsubscribe(this, &BoostedTime::UpdateText);
}

void BoostedTime::Initialize(int time, std::function<void()> onComplete) {
  // Stored before UpdateText, which reads it now and on later language changes.
  _time = time;
  _onComplete = std::move(onComplete);
  UpdateText();
}

void BoostedTime::UpdateText() {
  if (_text) _text->SetText(engine::Format(GetWorld().L10n().Translate(_textFormat), {_time}));
}

}  // namespace game
