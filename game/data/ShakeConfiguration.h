#pragma once
#include <glm/glm.hpp>

#include "engine/data/Fields.h"

namespace game {

// A position shake that fades out towards its end.
struct ShakeConfiguration {
  float Duration = 0;
  glm::vec3 Strength{0.0f};
  int Vibrato = 0;
  // Degrees, authored within 0..180.
  float Randomness = 0;

  void Visit(engine::Fields& f) {
    f("Duration", Duration);
    f("Strength", Strength);
    f("Vibrato", Vibrato);
    f("Randomness", Randomness);
  }
};

}  // namespace game
