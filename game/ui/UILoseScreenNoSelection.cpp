#include "game/ui/UILoseScreenNoSelection.h"

#include "engine/core/World.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/GameManager.h"
#include "game/services/HapticManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UILoseScreenNoSelection)
ENGINE_REGISTER_OPERATION(UILoseScreenNoSelection, OnEndHideAnim)

void UILoseScreenNoSelection::Visit(engine::Fields& f) {
  UILoseScreenBase::Visit(f);
  f("_noMovesText", _noMovesText);
  f("_noTimeText", _noTimeText);
}

void UILoseScreenNoSelection::Awake() {
  UILoseScreenBase::Awake();
  GetWorld().L10n().LanguageChangedEvent.Subscribe(this, &UILoseScreenNoSelection::UpdateText);
}

void UILoseScreenNoSelection::OnDestroy() {
  GetWorld().L10n().LanguageChangedEvent.Unsubscribe(this, &UILoseScreenNoSelection::UpdateText);
  UILoseScreenBase::OnDestroy();
}

void UILoseScreenNoSelection::UpdateText() {
  const GameManager* manager = GameManager::Instance();
  const Level* level = manager ? manager->CurLevel() : nullptr;
  const bool moves = level && level->LoseCondition() == LoseCondition::Moves;
  if (_finalText)
    _finalText->SetText(GetWorld().L10n().Translate(moves ? _noMovesText : _noTimeText));
}

void UILoseScreenNoSelection::Show() {
  UILoseScreenBase::Show();
  UpdateText();
  CallAfter([this] { OnBtnClick(); },
            SettingsFacade::Instance().JuiceSettings().LoseScreen().RestartDelay);
}

void UILoseScreenNoSelection::OnBtnClick() {
  if (HapticManager* haptics = HapticManager::Instance()) {
    haptics->Play(engine::HapticTypes::Selection);
  }
  SetTrigger("Hide");
}

}  // namespace game
