/*
 * Checks that the collection covers the boosters and has no unset entries.
 */
#include "game/data/BoostersCollection.h"

#include <string>

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(BoostersCollection)

void BoostersCollection::CheckContent(const ContentReport& report) const {
  // Only too few entries are reported; extra ones pass. Two entries with the second unset give two
  // reports, one for the count and one for index 1.
  if (_boostersData.size() < kBoosterCount) {
    report("/fields/_boostersData",
           "expected one entry per booster (3), got " + std::to_string(_boostersData.size()));
  }
  for (size_t i = 0; i < _boostersData.size(); ++i) {
    if (!_boostersData[i]) {
      report("/fields/_boostersData/" + std::to_string(i), "expected a booster definition");
    }
  }
}

}  // namespace game
