/*
 * Reads and writes the saved uses through the current PlayerPrefsManager, so callers need not hold
 * the store; each booster has its own counter there.
 */
#include "game/boosters/SavedBoosterUses.h"

#include "game/core/PlayerPrefsManager.h"

namespace game {

int SavedBoosterUses::Get(BoosterType type) {
  const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  // Without a store a booster counts as having no saved uses.
  if (!prefs) return 0;
  switch (type) {
    case BoosterType::Booster_1:
      return prefs->Booster1Uses();
    case BoosterType::Booster_2:
      return prefs->Booster2Uses();
    case BoosterType::Booster_3:
      return prefs->Booster3Uses();
    case BoosterType::None:
      break;
  }
  return 0;
}

void SavedBoosterUses::Set(BoosterType type, int uses) {
  PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  // Without a store the new value is dropped silently.
  if (!prefs) return;
  switch (type) {
    case BoosterType::Booster_1:
      prefs->SetBooster1Uses(uses);
      break;
    case BoosterType::Booster_2:
      prefs->SetBooster2Uses(uses);
      break;
    case BoosterType::Booster_3:
      prefs->SetBooster3Uses(uses);
      break;
    case BoosterType::None:
      break;
  }
}

}  // namespace game
