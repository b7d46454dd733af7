#pragma once
#include "engine/core/Component.h"

namespace engine {

// Switches the main camera between perspective and orthographic when P is pressed, so a
// person can compare both projections on a check scene.
class ProjectionToggle final : public Component {
  ENGINE_COMPONENT(ProjectionToggle)
 protected:
  void Update() override;
};

}  // namespace engine
