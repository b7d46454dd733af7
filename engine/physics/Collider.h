#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A collider placed in its object's frame (world placement, scale included).
struct WorldShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};         // box frame: unit columns
  glm::vec3 halfExtents{0.0f};  // box
  glm::vec3 a{0.0f}, b{0.0f};   // capsule segment (equal for a sphere)
  float radius = 0;
  glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
};

// Base of the box, sphere and capsule colliders. Only enabled colliders on active objects
// take part in queries: they join the world's Physics while enabled.
class Collider : public Component {
 public:
  const glm::vec3& Center() const { return _center; }
  void SetCenter(const glm::vec3& c) {
    _center = c;
    Changed();
  }
  virtual void GetWorldShape(WorldShape& out) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void VisitCenter(Fields& f);
  // Shape fields changed: cached world shapes are stale.
  void Changed() { ++_version; }

  glm::vec3 _center{0.0f};

 private:
  friend class Physics;
  int _physicsIndex = -1;
  int _version = 0;
};

}  // namespace engine
