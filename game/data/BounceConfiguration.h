#pragma once
#include <glm/glm.hpp>

#include "engine/data/Fields.h"

namespace game {

// A scale punch: pushed by Punch, springing back to where it started.
struct BounceConfiguration {
  float Duration = 0;
  glm::vec3 Punch{0.0f};
  int Vibrato = 10;
  // 0 never swings beyond the start, 1 swings as far as the push.
  float Elasticity = 1;

  void Visit(engine::Fields& f) {
    f("Duration", Duration);
    f("Punch", Punch);
    f("Vibrato", Vibrato);
    f("Elasticity", Elasticity);
  }
};

}  // namespace game
