/*
 * Adds up frame time and asks the world to destroy the object once the total reaches the limit.
 */
#include "engine/scene/DestroyAfter.h"

#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(DestroyAfter)

void DestroyAfter::Visit(Fields& f) {
  f("_seconds", _seconds);
}

void DestroyAfter::Update() {
  // Keeps a later update from requesting the destruction twice.
  if (_destroying) return;
  _elapsed += GetWorld().GetTime().DeltaTime();
  if (_elapsed < _seconds) return;
  _destroying = true;
  GetWorld().Destroy(&GetObject());
}

}  // namespace engine
