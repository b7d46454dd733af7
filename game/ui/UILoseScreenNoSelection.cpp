/*
 * Show picks the caption from the level's lose condition and schedules OnBtnClick after the
 * configured RestartDelay, so the screen closes without a tap. OnBtnClick triggers the hide
 * animation, whose end event leads to the restart in the base class.
 */
#include "game/ui/UILoseScreenNoSelection.h"

#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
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

void UILoseScreenNoSelection::Show() {
  UILoseScreenBase::Show();
  const GameManager* manager = GameManager::Instance();
  const Level* level = manager ? manager->CurLevel() : nullptr;
  // With no manager or no level this is false, and the time caption is shown.
  const bool moves = level && level->LoseCondition() == LoseCondition::Moves;
  if (_finalText) _finalText->SetText(moves ? _noMovesText : _noTimeText);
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
