#pragma once
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

// Routes the host's pointer (and every touch) to the interface once per frame, right after
// input is latched: the top-most raycast-target graphic under each pointer gets enter and
// exit, down and up, click (down and up on the same object) and drags, each sent to the
// nearest object up the hierarchy that handles that kind. With touches present the mouse
// is ignored, so a host that reports a finger both ways is not heard twice.
class PointerEvents final : public WorldSystem {
 public:
  explicit PointerEvents(World& world);

  void OnStage(FrameStage stage) override;

  // Whether the pointer (or any touch) is over a raycast target this frame.
  bool IsPointerOverUI() const;
  bool IsPointerOverUI(int pointerId) const;
  // The state of a pointer this frame (mouse -1, fingers by id), or null.
  const PointerEventData* Pointer(int pointerId) const;

  // The object that took the last press; input fields edit while they are selected.
  Object* SelectedObject() const { return _selected.Get(); }
  void SetSelectedObject(Object* o) { _selected = o; }
  // True while an input field wants typed text from the host (it may show a keyboard).
  bool WantsTextInput() const { return _textInputOwner && _textInputOwner->ActiveInHierarchy(); }
  void TakeTextInput(Object* owner) { _textInputOwner = owner; }
  // Only the owner lets go, so a field losing focus does not cancel the next one's.
  void ReleaseTextInput(Object* owner) {
    if (_textInputOwner == owner) _textInputOwner.Reset();
  }

  // Pixels a press must travel before it becomes a drag.
  float DragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float px) { _dragThreshold = px; }

  // Runs one kind of handler on every active, enabled component of an object that has it;
  // true if any did. This is how a pointer event is relayed to another object.
  template <class H>
  static bool Dispatch(Object& target, PointerEventData& data) {
    bool any = false;
    auto& comps = target.Components();
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<H*>(c)) {
        H::Run(*h, data);
        any = true;
      }
    }
    return any;
  }
  // The nearest object from `start` up the parents with a handler of that kind.
  template <class H>
  static Object* FindHandler(Object* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
      for (auto& c : t->GetObject().Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return &t->GetObject();
      }
    }
    return nullptr;
  }
  // Dispatches on the nearest handler up from `start`; returns the object that ran it.
  template <class H>
  static Object* DispatchUpwards(Object* start, PointerEventData& data) {
    Object* o = FindHandler<H>(start);
    if (o) Dispatch<H>(*o, data);
    return o;
  }

 private:
  struct PointerState {
    PointerEventData data;
    std::vector<Ref<Object>> hovered;  // the hit and its parents that got enter
    bool live = false;
    bool seen = false;  // reported this frame
  };

  PointerState& StateFor(int pointerId);
  void Process(PointerState& s, glm::vec2 position, bool pressed, bool released, bool leaves);
  void UpdateHover(PointerState& s, Object* hit);
  void Press(PointerState& s);
  void Release(PointerState& s, Object* hit);
  void Drag(PointerState& s);

  std::vector<PointerState> _pointers;  // reused; no allocation in a steady frame
  Ref<Object> _selected;
  Ref<Object> _textInputOwner;
  float _dragThreshold = 10;
};

}  // namespace engine
