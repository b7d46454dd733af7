#pragma once
#include "engine/data/Fields.h"

namespace game {

// What marks the player's place on the road: an object riding the spline, or a path
// drawn along it up to the marker with a particle trail at its tip.
enum class SplineFollowerType { Object = 0, Path = 1 };

}  // namespace game

ENGINE_ENUM_NAMES(game::SplineFollowerType, "Object", "Path")
