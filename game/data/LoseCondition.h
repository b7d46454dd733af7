#pragma once
#include "engine/data/Fields.h"

namespace game {

// Which tracker limits a level; Other leaves only the tray to end it.
enum class LoseCondition { Moves = 0, Time = 1, Other = 2 };

}  // namespace game

ENGINE_ENUM_NAMES(game::LoseCondition, "Moves", "Time", "Other")
