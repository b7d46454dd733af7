#pragma once
#include "engine/data/Fields.h"

namespace game {

enum class GoalType { Type1 = 0, Type2 = 1, Type3 = 2 };

// A goal shown by the goals display; the amount that applies is the one Type names.
struct LevelGoal {
  GoalType Type = GoalType::Type1;
  int Type1Amount = 0;
  int Type2Amount = 0;
  int Type3Amount = 0;

  int Amount() const {
    switch (Type) {
      case GoalType::Type2:
        return Type2Amount;
      case GoalType::Type3:
        return Type3Amount;
      default:
        return Type1Amount;
    }
  }

  void Visit(engine::Fields& f) {
    f("Type", Type);
    f("Type1Amount", Type1Amount);
    f("Type2Amount", Type2Amount);
    f("Type3Amount", Type3Amount);
  }
};

}  // namespace game

ENGINE_ENUM_NAMES(game::GoalType, "Type1", "Type2", "Type3")
