/*
 * Enters a graphic in the world's CanvasSystem while it is enabled, and finds its rectangle and
 * canvas on request.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Visit(Fields& f) {
  f("_color", _color);
  f("_raycastTarget", _raycastTarget);
}

void Graphic::OnEnable() {
  GetWorld().System<CanvasSystem>().Add(*this);
}

void Graphic::OnDisable() {
  // The system keeps plain pointers, so a subclass overriding this must still call it.
  GetWorld().System<CanvasSystem>().Remove(*this);
}

RectTransform* Graphic::GetRectTransform() const {
  return RectTransform::Of(GetObject());
}

Canvas* Graphic::GetCanvas() const {
  return GetObject().GetComponentInParent<Canvas>();
}

}  // namespace engine
