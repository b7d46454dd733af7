#include "game/ui/PointerEventRelay.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PointerEventRelay)

PointerEventRelay& PointerEventRelay::Replace(engine::Object& object) {
  if (PointerEventRelay* old = object.GetComponent<PointerEventRelay>()) {
    // It stops hearing at once; the world removes it at the end of the frame.
    old->PointerDown.Clear();
    old->PointerUp.Clear();
    object.GetWorld().Destroy(old);
  }
  return *object.AddComponent<PointerEventRelay>();
}

}  // namespace game
