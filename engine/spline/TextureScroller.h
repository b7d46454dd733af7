#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace engine {

// Scrolls the texture of the spline band (SplineMesh) on its object at a steady speed in
// texture units per second of game time, so a belt looks like it runs.
class TextureScroller final : public Component {
  ENGINE_COMPONENT(TextureScroller)
 public:
  glm::vec2 Speed() const { return _speed; }
  void SetSpeed(glm::vec2 s) { _speed = s; }

  void Visit(Fields& f) override { f("_speed", _speed); }

 protected:
  void Update() override;

 private:
  glm::vec2 _speed{0.0f, 1.0f};
};

}  // namespace engine
