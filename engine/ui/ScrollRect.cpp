/*
 * Moves the content by drags and then by leftover velocity. OnBeginDrag records the starting
 * points, OnDrag places the content from them and measures its speed, and LateUpdate glides on
 * with that speed once the drag has ended. Both go through MoveContent, which locks axes, applies
 * the clamp and raises the event.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include "engine/data/Fields.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect)

void ScrollRect::Visit(Fields& f) {
  f("_content", _content);
  f("_viewport", _viewport);
  f("_horizontal", _horizontal);
  f("_vertical", _vertical);
  f("_movementType", _movementType);
  f("_inertia", _inertia);
  f("_decelerationRate", _decelerationRate);
}

RectTransform* ScrollRect::Viewport() const {
  return _viewport ? _viewport.Get() : GetObject().GetComponent<RectTransform>();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = Viewport();
  if (!_content || !view) return;
  _dragging = true;
  _velocity = glm::vec2(0.0f);
  _pointerStart = view->ScreenPointToLocal(e.pressPosition);  // follow the finger exactly
  _contentStart = _content->AnchoredPosition();
  _lastContent = _contentStart;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = Viewport();
  if (!_dragging || !_content || !view) return;
  glm::vec2 moved = view->ScreenPointToLocal(e.position) - _pointerStart;
  // Measured from the start, not step by step: a finger pulled 50 units past a bound must come
  // back 50 before the content moves again.
  MoveContent(_contentStart + moved);
  float dt = GetWorld().GetTime().UnscaledDeltaTime();
  glm::vec2 now = _content->AnchoredPosition();
  // Uses the distance really moved, so pushing against a bound gives no speed; a zero time step
  // keeps the old value.
  if (dt > 0) _velocity = (now - _lastContent) / dt;
  _lastContent = now;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  _dragging = false;
  if (!_inertia) _velocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  if (_dragging || !_content || _velocity == glm::vec2(0.0f)) return;
  float dt = GetWorld().GetTime().UnscaledDeltaTime();
  // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000 is 135 after
  // one second, however many frames that took.
  _velocity *= std::pow(_decelerationRate, dt);
  if (glm::length(_velocity) < 1) _velocity = glm::vec2(0.0f);
  glm::vec2 target = _content->AnchoredPosition() + _velocity * dt;
  MoveContent(target);
  // Stopped by a bound: no gliding into it.
  glm::vec2 now = _content->AnchoredPosition();
  if (now.x != target.x) _velocity.x = 0;
  if (now.y != target.y) _velocity.y = 0;
}

void ScrollRect::MoveContent(glm::vec2 position) {
  glm::vec2 current = _content->AnchoredPosition();
  if (!_horizontal) position.x = current.x;
  if (!_vertical) position.y = current.y;
  if (_movementType == ScrollMovement::Clamped) position += ClampOffset(position);
  // No event is raised when locks or clamping leave the content in place.
  if (position == current) return;
  _content->SetAnchoredPosition(position);
  OnValueChanged.Invoke(position);
}

// With a viewport from 0 to 100, content from 0 to 300 shifted by 20 spans 20 to 320 and needs
// -20; content from 0 to 40 shifted by -10 needs 10.
glm::vec2 ScrollRect::ClampOffset(glm::vec2 position) const {
  RectTransform* view = Viewport();
  if (!view) return glm::vec2(0.0f);
  // The content's bounds in viewport space with the content at `position`.
  glm::vec2 shift = position - _content->AnchoredPosition();
  auto corners = _content->WorldCorners();
  glm::vec2 lo(view->ScreenPointToLocal(glm::vec2(corners[0])));
  glm::vec2 hi(view->ScreenPointToLocal(glm::vec2(corners[2])));
  // Anchored units are the content parent's; assume the viewport shares its scale.
  lo += shift;
  hi += shift;
  UIRect v = view->Rect();
  glm::vec2 offset(0.0f);
  for (int a = 0; a < 2; ++a) {
    float vmin = v.Min()[a], vmax = v.Max()[a];
    if (hi[a] - lo[a] >= vmax - vmin) {
      if (lo[a] > vmin) offset[a] = vmin - lo[a];
      if (hi[a] < vmax) offset[a] = vmax - hi[a];
    } else {
      if (lo[a] < vmin) offset[a] = vmin - lo[a];
      if (hi[a] > vmax) offset[a] = vmax - hi[a];
    }
  }
  return offset;
}

}  // namespace engine
