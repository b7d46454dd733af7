#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks the object that carries the tape line's track.
class Road final : public engine::Component {
  ENGINE_COMPONENT(Road)
};

}  // namespace game
