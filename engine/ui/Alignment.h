#pragma once
#include <glm/vec2.hpp>

#include "engine/data/Fields.h"

namespace engine {

// Where content sits inside a box: text inside its label, children inside a layout group.
enum class Alignment {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0 left / 0.5 centre / 1 right in x; 0 upper / 0.5 middle / 1 lower in y.
inline glm::vec2 AlignmentFactors(Alignment a) {
  int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Alignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                  "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
