/*
 * Numbers the UI states from 0 to 5 and gives each a text name in the same order.
 */
#pragma once
#include <cstdint>

#include "engine/data/Fields.h"

namespace game {

enum class UIState : int32_t {
  Start = 0,
  ActionPhase = 1,
  Lose = 2,
  Finish = 3,
  LoadingScreen = 4,
  TransitionToWin = 5,
};

}  // namespace game

ENGINE_ENUM_NAMES(game::UIState, "Start", "ActionPhase", "Lose", "Finish", "LoadingScreen",
                  "TransitionToWin")
