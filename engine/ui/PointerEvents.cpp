/*
 * Turns each frame's touches, or else the mouse, into handler calls, keeping one state slot per
 * pointer between frames. The input stage refreshes the canvases, then raycasts for each reported
 * pointer and updates hover ahead of press, drag or release, so an enter comes before the down.
 * Live slots that were not reported are then wound down without a click. The queries read the same
 * slots.
 */
#include "engine/ui/PointerEvents.h"

#include <glm/geometric.hpp>
#include "engine/data/Fields.h"

#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

PointerEvents::PointerEvents(World& world) : WorldSystem(world) {
  _pointers.reserve(11);
}

// Finds the pointer's slot, else resets an idle one or adds one. An idle slot's hover list was
// already emptied by UpdateHover, so only its data is reset. Adding may move the vector, so hold
// no reference across calls.
PointerEvents::PointerState& PointerEvents::StateFor(int pointerId) {
  PointerState* free = nullptr;
  for (auto& s : _pointers) {
    if (s.data.pointerId == pointerId && (s.live || s.seen)) return s;
    if (!free && !s.live && !s.seen) free = &s;
  }
  if (!free) {
    _pointers.emplace_back();
    free = &_pointers.back();
    free->hovered.reserve(16);
  }
  free->data = PointerEventData{};
  free->data.pointerId = pointerId;
  return *free;
}

void PointerEvents::OnStage(FrameStage stage) {
  if (stage != FrameStage::Input) return;
  GetWorld().System<CanvasSystem>().Refresh();
  for (auto& s : _pointers) s.seen = false;

  Input& in = GetWorld().GetInput();
  if (in.TouchCount() > 0) {
    for (int i = 0; i < in.TouchCount(); ++i) {
      const Touch& t = in.GetTouch(i);
      bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      PointerState& s = StateFor(t.fingerId);
      // A cancelled touch still gets its up and end of drag, but no click.
      if (t.phase == TouchPhase::Canceled) s.data.eligibleForClick = false;
      Process(s, t.position, t.phase == TouchPhase::Began, ended, ended);
    }
  } else {
    PointerState& s = StateFor(-1);
    Process(s, in.MousePosition(), in.GetMouseButtonDown(0), in.GetMouseButtonUp(0), false);
  }

  // Pointers that went away without a release (the mouse once touches take over).
  for (size_t i = 0; i < _pointers.size(); ++i) {
    PointerState& s = _pointers[i];
    if (!s.live || s.seen) continue;
    if (s.data.pointerPress || s.data.pointerDrag) {
      s.data.eligibleForClick = false;
      Release(s, nullptr);
    }
    UpdateHover(s, nullptr);
    s.live = false;
  }
}

void PointerEvents::Process(PointerState& s, glm::vec2 position, bool pressed, bool released,
                            bool leaves) {
  PointerEventData& d = s.data;
  // Makes a new pointer's first delta zero.
  if (!s.live) d.position = position;
  s.live = s.seen = true;
  d.delta = position - d.position;
  d.position = position;
  Graphic* g = GetWorld().System<CanvasSystem>().Raycast(position);
  d.hit = g ? &g->GetObject() : nullptr;
  UpdateHover(s, d.hit.Get());
  if (pressed) Press(s);
  if (!pressed && !released) Drag(s);
  if (released) Release(s, d.hit.Get());
  if (leaves) {
    UpdateHover(s, nullptr);
    s.live = false;
  }
}

// Going from a button to a label in the same panel exits the button and enters the label, while
// the panel, a parent of both, gets neither. A null hit exits everything.
void PointerEvents::UpdateHover(PointerState& s, Object* hit) {
  PointerEventData& d = s.data;
  // Exit what the pointer left, innermost first.
  for (size_t i = s.hovered.size(); i-- > 0;) {
    Object* o = s.hovered[i].Get();
    bool still = o && hit && hit->GetTransform().IsChildOf(o->GetTransform());
    if (still) continue;
    Ref<Object> keep = s.hovered[i];
    // Walking backwards keeps the remaining indices valid after the erase.
    s.hovered.erase(s.hovered.begin() + static_cast<std::ptrdiff_t>(i));
    if (keep) Dispatch<PointerExitHandler>(*keep, d);
  }
  d.pointerEnter = hit;
  for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
    Object* o = &t->GetObject();
    bool known = false;
    for (auto& h : s.hovered) known = known || h.Get() == o;
    if (known) continue;
    s.hovered.emplace_back(o);
    Dispatch<PointerEnterHandler>(*o, d);
  }
}

void PointerEvents::Press(PointerState& s) {
  PointerEventData& d = s.data;
  d.pressPosition = d.position;
  d.delta = glm::vec2(0.0f);
  d.eligibleForClick = true;
  d.dragging = false;
  d.used = false;
  Object* hit = d.hit.Get();
  Object* press = DispatchUpwards<PointerDownHandler>(hit, d);
  // Lets an object that handles clicks but not downs take the press.
  if (!press) press = FindHandler<PointerClickHandler>(hit);
  d.pointerPress = press;
  d.pointerDrag = FindHandler<DragHandler>(hit);
  _selected = press;
}

void PointerEvents::Drag(PointerState& s) {
  PointerEventData& d = s.data;
  Object* drag = d.pointerDrag.Get();
  if (!drag) return;
  // With the threshold at 10, a press at (100, 100) becomes a drag at (106, 108), exactly 10
  // pixels away.
  if (!d.dragging && glm::distance(d.position, d.pressPosition) >= _dragThreshold) {
    d.dragging = true;
    Dispatch<BeginDragHandler>(*drag, d);
    // A drag taken by a parent (a scroll strip) cancels the press of what lies on it.
    Object* press = d.pointerPress.Get();
    if (press && press != drag) {
      Dispatch<PointerUpHandler>(*press, d);
      d.eligibleForClick = false;
      // Cleared so that Release does not send a second up.
      d.pointerPress.Reset();
    }
  }
  if (d.dragging && d.delta != glm::vec2(0.0f) && d.pointerDrag) {
    Dispatch<DragHandler>(*d.pointerDrag, d);
  }
}

void PointerEvents::Release(PointerState& s, Object* hit) {
  PointerEventData& d = s.data;
  Ref<Object> press = d.pointerPress;
  if (press) Dispatch<PointerUpHandler>(*press, d);
  Object* clickTarget = FindHandler<PointerClickHandler>(hit);
  // The object that took the press must also be the nearest click handler under the release, so
  // letting go outside a button gives no click.
  if (press && press.Get() == clickTarget && d.eligibleForClick) {
    Dispatch<PointerClickHandler>(*press, d);
  }
  if (d.dragging && d.pointerDrag) Dispatch<EndDragHandler>(*d.pointerDrag, d);
  d.pointerPress.Reset();
  d.pointerDrag.Reset();
  d.dragging = false;
  d.eligibleForClick = false;
}

bool PointerEvents::IsPointerOverUI() const {
  for (auto& s : _pointers) {
    // A finger lifted this frame keeps its hit, so it still counts.
    if (s.seen && s.data.hit) return true;
  }
  return false;
}

bool PointerEvents::IsPointerOverUI(int pointerId) const {
  const PointerEventData* d = Pointer(pointerId);
  return d && d->hit;
}

// The address points into the slot list, so use it within the frame; a later input stage may reuse
// or move the slot.
const PointerEventData* PointerEvents::Pointer(int pointerId) const {
  for (auto& s : _pointers) {
    if (s.seen && s.data.pointerId == pointerId) return &s.data;
  }
  return nullptr;
}

}  // namespace engine
