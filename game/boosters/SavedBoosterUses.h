#pragma once
#include "game/boosters/BoosterType.h"

namespace game {

// The saved uses of a booster by its kind; None has none and keeps none.
class SavedBoosterUses {
 public:
  static int Get(BoosterType type);
  static void Set(BoosterType type, int uses);
};

}  // namespace game
