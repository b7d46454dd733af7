/*
 * Tells perspective from orthographic cameras, with content names listed in value order.
 */
#pragma once
#include "engine/data/Fields.h"

namespace game {

enum class CameraType { Perspective = 0, Orthographic = 1 };

}  // namespace game

ENGINE_ENUM_NAMES(game::CameraType, "Perspective", "Orthographic")
