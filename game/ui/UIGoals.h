#pragma once
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/data/BounceConfiguration.h"
#include "game/data/LevelGoal.h"
#include "game/flow/GoalsDisplay.h"
#include "game/ui/TweenAnimatedUIElement.h"
#include "game/ui/UIGoalEntry.h"

namespace game {

// The goals panel of a level: one slot per goal. It counts as initialised while it is
// shown for a live level, and a won level then passes through the transition-to-win phase.
class UIGoals final : public TweenAnimatedUIElement, public GoalsDisplay {
  ENGINE_COMPONENT(UIGoals)
 public:
  bool Initialized() const override { return _initialized; }

  // Fills the first slots with the goals and switches the others off; null clears all.
  void InitGoals(const std::vector<LevelGoal>* goals);
  void Show() override;
  void Hide() override;

  // The slot a goal was given by the last InitGoals, or null.
  UIGoalEntry* EntryOf(size_t goalIndex) const;

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick() {}

  engine::Ref<engine::Button> _button;
  std::vector<engine::Ref<UIGoalEntry>> _uiGoalEntries;
  BounceConfiguration _bounceConfiguration;
  bool _initialized = false;
  // In goal order; goals are plain records without an order of their own.
  std::vector<std::pair<LevelGoal, engine::Ref<UIGoalEntry>>> _goalsToUIEntries;
  engine::Tween _bounceTween;
};

}  // namespace game
