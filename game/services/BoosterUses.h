#pragma once
#include "game/common/Saturating.h"
#include "game/data/BoosterType.h"
#include "game/services/PlayerPrefsManager.h"

namespace game {

// The saved uses of a booster by its type; None has none and keeps none.
class BoosterUses {
 public:
  static int Get(const PlayerPrefsManager& prefs, BoosterType type) {
    switch (type) {
      case BoosterType::Booster_1:
        return prefs.Booster1Uses();
      case BoosterType::Booster_2:
        return prefs.Booster2Uses();
      case BoosterType::Booster_3:
        return prefs.Booster3Uses();
      case BoosterType::None:
        break;
    }
    return 0;
  }
  // Adds saved uses (a reward, a lesson's free use, a tester's grant); the sum saturates.
  static void Grant(PlayerPrefsManager& prefs, BoosterType type, int amount) {
    Set(prefs, type, SaturatingAdd(Get(prefs, type), amount));
  }
  // The store keeps 0 for a negative value.
  static void Set(PlayerPrefsManager& prefs, BoosterType type, int value) {
    switch (type) {
      case BoosterType::Booster_1:
        prefs.SetBooster1Uses(value);
        break;
      case BoosterType::Booster_2:
        prefs.SetBooster2Uses(value);
        break;
      case BoosterType::Booster_3:
        prefs.SetBooster3Uses(value);
        break;
      case BoosterType::None:
        break;
    }
  }
};

}  // namespace game
