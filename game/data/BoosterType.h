/*
 * Lists the boosters and gives each value a printable name.
 */
#pragma once
#include <string_view>

#include "engine/data/Fields.h"

namespace game {

enum class BoosterType { None = 0, Booster_1 = 1, Booster_2 = 2, Booster_3 = 3 };

}  // namespace game

// Indexed by the enum's value, so the order must match: 2 gives "Booster_2".
ENGINE_ENUM_NAMES(game::BoosterType, "None", "Booster_1", "Booster_2", "Booster_3")

namespace game {

// The value's content name, for messages.
inline std::string_view BoosterTypeName(BoosterType type) {
  const auto names = engine::EnumNames<BoosterType>::Get();
  // A negative value becomes a huge index here, so it takes the fallback just as 4 does.
  const auto i = static_cast<size_t>(type);
  return i < names.size() ? names[i] : std::string_view("an unknown booster");
}

}  // namespace game
