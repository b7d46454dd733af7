#pragma once
#include "engine/data/Fields.h"

namespace game {

// Tutorial levels teach and are skipped on later passes; Bonus and Boss change the title's
// look and pay their own rewards.
enum class LevelType { None = 0, Tutorial = 1, Common = 2, Bonus = 3, Boss = 4 };

}  // namespace game

ENGINE_ENUM_NAMES(game::LevelType, "None", "Tutorial", "Common", "Bonus", "Boss")
