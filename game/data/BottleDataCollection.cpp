/*
 * Finds a bottle kind by its type name and checks that the list is filled.
 */
#include "game/data/BottleDataCollection.h"

#include <stdexcept>
#include <string>

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(BottleDataCollection)

const BottleData& BottleDataCollection::DataByName(std::string_view typeName) const {
  for (const auto& b : _bottleDatas) {
    // Unset entries are skipped, so a gap in the list does not stop the search. The reference
    // returned is to the listed asset itself, not a copy.
    if (b && b->BottleTypeName() == typeName) return *b;
  }
  throw std::invalid_argument("no bottle kind named \"" + std::string(typeName) + "\" in " +
                              AssetPath());
}

void BottleDataCollection::CheckContent(const ContentReport& report) const {
  if (_bottleDatas.empty()) report("/fields/_bottleDatas", "expected at least one bottle kind");
  // Reports each gap under its own index, so one pass shows them all.
  for (size_t i = 0; i < _bottleDatas.size(); ++i) {
    if (!_bottleDatas[i]) {
      report("/fields/_bottleDatas/" + std::to_string(i), "expected a bottle kind");
    }
  }
}

}  // namespace game
