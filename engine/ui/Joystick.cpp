/*
 * Turns a press and its drags into a direction and a handle offset, both reset on release or
 * disable.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Joystick)

void Joystick::Visit(Fields& f) {
  f("_handle", _handle);
}

void Joystick::OnPointerDown(PointerEventData& e) {
  _held = true;
  MoveTo(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
  // After a disable has centred the stick, the rest of that drag is ignored until a new press.
  if (_held) MoveTo(e.position);
}

void Joystick::OnPointerUp(PointerEventData&) {
  Centre();
}

void Joystick::OnDisable() {
  Centre();
}

void Joystick::MoveTo(glm::vec2 screen) {
  RectTransform* area = RectTransform::Of(GetObject());
  if (!area) return;
  const UIRect r = area->Rect();
  // The floor keeps a rectangle of zero size from dividing by zero.
  const glm::vec2 radius = glm::max(glm::vec2(r.width, r.height) * 0.5f, glm::vec2(1e-3f));
  const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  glm::vec2 d = (area->ScreenPointToLocal(screen) - centre) / radius;
  const float length = glm::length(d);
  // Limits the handle to an ellipse fitting the rectangle. At 200 by 100, a corner press gives (1,
  // 1), scaled to about (0.71, 0.71), and the handle moves to about (71, 35).
  if (length > 1) d /= length;
  _direction = d;
  if (_handle) _handle->SetAnchoredPosition(d * radius);
}

void Joystick::Centre() {
  _held = false;
  _direction = glm::vec2(0.0f);
  if (_handle) _handle->SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace engine
