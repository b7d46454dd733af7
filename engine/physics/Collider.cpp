/*
 * Ties a collider's place in the world's Physics to its being enabled.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Physics.h"

namespace engine {

void Collider::OnEnable() {
  GetWorld().System<Physics>().Add(*this);
}

void Collider::OnDisable() {
  GetWorld().System<Physics>().Remove(*this);
}

void Collider::VisitCenter(Fields& f) {
  f("_center", _center);
  // Reading writes the fields directly, past the setters, so the version must be bumped here.
  if (f.IsReading()) Changed();
}

}  // namespace engine
