/*
 * Turns a centre and size given in the object's frame into the world box and axis-aligned bounds
 * that queries test.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider)

void BoxCollider::Visit(Fields& f) {
  VisitCenter(f);
  f("_size", _size);
}

void BoxCollider::GetWorldShape(WorldShape& out) const {
  const glm::mat4& m = GetTransform().LocalToWorldMatrix();
  out.kind = WorldShape::Kind::Box;
  out.center = glm::vec3(m * glm::vec4(_center, 1.0f));
  glm::vec3 extent(0.0f);
  for (int i = 0; i < 3; ++i) {
    glm::vec3 col(m[i]);
    float len = glm::length(col);
    out.axes[i] = len > 0 ? col / len : glm::vec3(0.0f);
    out.halfExtents[i] = std::abs(_size[i]) * 0.5f * len;
    // Sums the reach of the three box axes along the world axes: a 2 by 2 square turned 45 degrees
    // reaches 1.41 each way, not 1.
    extent += glm::abs(col) * (std::abs(_size[i]) * 0.5f);
  }
  out.boundsMin = out.center - extent;
  out.boundsMax = out.center + extent;
}

}  // namespace engine
