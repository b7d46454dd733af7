/*
 * Assigns a level's goals to a fixed set of authored slots. Show refills them from the current
 * level before the panel animates in, and EntryOf looks slots up in the resulting goal order.
 */
#include "game/ui/UIGoals.h"

#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"
#include "game/flow/GameManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIGoals)

void UIGoals::Visit(engine::Fields& f) {
  TweenAnimatedUIElement::Visit(f);
  f("_button", _button);
  f("_uiGoalEntries", _uiGoalEntries);
  f("_bounceConfiguration", _bounceConfiguration);
}

void UIGoals::Awake() {
  if (_button) _button->OnClick.Subscribe(this, &UIGoals::OnClick);
}

void UIGoals::OnDestroy() {
  if (_button) _button->OnClick.Unsubscribe(this, &UIGoals::OnClick);
}

void UIGoals::InitGoals(const std::vector<LevelGoal>* goals) {
  _goalsToUIEntries.clear();
  // All slots go off first, so a level with fewer goals shows none of the previous ones.
  for (const auto& entry : _uiGoalEntries) {
    if (entry) entry->GetObject().SetActive(false);
  }
  if (!goals) return;
  size_t slot = 0;
  // Empty slot references are skipped: with slots A, null, C and three goals, the first takes A,
  // the second C and the third none, so EntryOf(2) is null.
  for (const LevelGoal& goal : *goals) {
    while (slot < _uiGoalEntries.size() && !_uiGoalEntries[slot]) ++slot;
    if (slot >= _uiGoalEntries.size()) break;  // more goals than slots: the rest go unshown
    _uiGoalEntries[slot]->Setup(goal);
    _goalsToUIEntries.emplace_back(goal, _uiGoalEntries[slot]);
    ++slot;
  }
}

UIGoalEntry* UIGoals::EntryOf(size_t goalIndex) const {
  return goalIndex < _goalsToUIEntries.size() ? _goalsToUIEntries[goalIndex].second.Get() : nullptr;
}

void UIGoals::Show() {
  const GameManager* manager = GameManager::Instance();
  if (const Level* level = manager ? manager->CurLevel() : nullptr) {
    // Runs even when the panel is already shown, where the base Show returns early.
    InitGoals(level->Goals());
    _initialized = true;
  }
  TweenAnimatedUIElement::Show();
}

void UIGoals::Hide() {
  _initialized = false;
  TweenAnimatedUIElement::Hide();
}

}  // namespace game
