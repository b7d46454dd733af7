/*
 * Turns a centre and radius given in the object's frame into a world sphere with its bounds.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider)

void SphereCollider::Visit(Fields& f) {
  VisitCenter(f);
  f("_radius", _radius);
}

void SphereCollider::GetWorldShape(WorldShape& out) const {
  const glm::mat4& m = GetTransform().LocalToWorldMatrix();
  out.kind = WorldShape::Kind::Sphere;
  out.center = glm::vec3(m * glm::vec4(_center, 1.0f));
  // Both segment ends sit at the centre, which lets CapsuleCast treat a sphere as a capsule of
  // zero length.
  out.a = out.b = out.center;
  // A scaled sphere stays a sphere, sized by its largest axis.
  float s = std::max(
      {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
  // Scales of 1, 3 and 2 turn a radius of 0.5 into 1.5.
  out.radius = std::abs(_radius) * s;
  out.boundsMin = out.center - glm::vec3(out.radius);
  out.boundsMax = out.center + glm::vec3(out.radius);
}

}  // namespace engine
