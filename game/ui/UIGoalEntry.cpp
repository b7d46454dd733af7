/*
 * Fills one goal slot from a goal record, switching its object on and skipping image, text or mark
 * where unset.
 */
#include "game/ui/UIGoalEntry.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"
#include "game/data/SettingsFacade.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIGoalEntry)

void UIGoalEntry::Visit(engine::Fields& f) {
  f("_image", _image);
  f("_completeCg", _completeCg);
  f("_text", _text);
  f("_textFormat", _textFormat);
}

void UIGoalEntry::Setup(const LevelGoal& goal) {
  GetObject().SetActive(true);
  const auto& juice = SettingsFacade::Instance().JuiceSettings().Goals();
  if (_image) {
    switch (goal.Type) {
      case GoalType::Type2:
        _image->SetSprite(juice.Type2Sprite);
        break;
      case GoalType::Type3:
        _image->SetSprite(juice.Type3Sprite);
        break;
      // Any type other than Type2 and Type3 gets the first sprite.
      default:
        _image->SetSprite(juice.Type1Sprite);
        break;
    }
  }
  if (_text) {
    // Translated before the amount goes in, so the lookup key does not vary with it.
    _text->SetText(engine::Format(GetWorld().L10n().Translate(_textFormat), {goal.Amount()}));
  }
  // Slots are reused, so a mark left by an earlier goal is cleared.
  if (_completeCg) _completeCg->SetAlpha(0);
}

}  // namespace game
