/*
 * Turns a capsule given in its object's frame into a world segment, radius and bounds, taking the
 * scale from the matrix's column lengths.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider)

void CapsuleCollider::Visit(Fields& f) {
  VisitCenter(f);
  f("_radius", _radius);
  f("_height", _height);
  f("_direction", _direction);
}

void CapsuleCollider::GetWorldShape(WorldShape& out) const {
  const glm::mat4& m = GetTransform().LocalToWorldMatrix();
  const int axis = static_cast<int>(_direction);
  out.kind = WorldShape::Kind::Capsule;
  out.center = glm::vec3(m * glm::vec4(_center, 1.0f));
  float across = 0;
  for (int i = 0; i < 3; ++i) {
    // The cross-section stays round under uneven scaling, sized by the larger of the two scales
    // across the capsule.
    if (i != axis) across = std::max(across, glm::length(glm::vec3(m[i])));
  }
  glm::vec3 axisCol(m[axis]);
  float along = glm::length(axisCol);
  out.radius = std::abs(_radius) * across;
  // At unit scale, height 2 and radius 0.5 leave 1 - 0.5 = 0.5 of segment each way from the
  // centre.
  float half = std::max(0.0f, std::abs(_height) * 0.5f * along - out.radius);
  glm::vec3 dir = along > 0 ? axisCol / along : glm::vec3(0.0f);
  out.a = out.center - dir * half;
  out.b = out.center + dir * half;
  out.boundsMin = glm::min(out.a, out.b) - glm::vec3(out.radius);
  out.boundsMax = glm::max(out.a, out.b) + glm::vec3(out.radius);
}

}  // namespace engine
