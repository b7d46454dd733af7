#pragma once
#include "engine/data/Fields.h"

namespace game {

// What the camera rig follows: nothing, the action-phase pose, or the end-screen pose.
enum class CameraState { None = 0, MoveToAP = 1, MoveToEndScreen = 2 };

}  // namespace game

ENGINE_ENUM_NAMES(game::CameraState, "None", "MoveToAP", "MoveToEndScreen")
