/*
 * Defines the booster kinds, with a name for each in enumerator order.
 */
#pragma once
#include "engine/data/Fields.h"

namespace game {

enum class BoosterType { None = 0, Booster_1 = 1, Booster_2 = 2, Booster_3 = 3 };

}  // namespace game

ENGINE_ENUM_NAMES(game::BoosterType, "None", "Booster_1", "Booster_2", "Booster_3")
