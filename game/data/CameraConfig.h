#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace game {

// One camera pose of a level: where the rig goes, its field of view and its orthographic
// half-height.
struct CameraConfig {
  engine::Ref<engine::Object> Location;
  float Fov = 60;
  float Size = 5;

  void Visit(engine::Fields& f) {
    f("Location", Location);
    f("Fov", Fov);
    f("Size", Size);
  }
};

}  // namespace game
