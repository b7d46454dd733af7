#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// The small interfaces a component implements to hear pointer events. Each has a Run that
// the dispatch uses, so one template call can send any one kind.

struct PointerEnterHandler {
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
  static void Run(PointerEnterHandler& h, PointerEventData& e) { h.OnPointerEnter(e); }
};

struct PointerExitHandler {
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
  static void Run(PointerExitHandler& h, PointerEventData& e) { h.OnPointerExit(e); }
};

struct PointerDownHandler {
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
  static void Run(PointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); }
};

struct PointerUpHandler {
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
  static void Run(PointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); }
};

// Down and up on the same object.
struct PointerClickHandler {
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
  static void Run(PointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); }
};

struct BeginDragHandler {
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
  static void Run(BeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); }
};

struct DragHandler {
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
  static void Run(DragHandler& h, PointerEventData& e) { h.OnDrag(e); }
};

struct EndDragHandler {
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
  static void Run(EndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); }
};

}  // namespace engine
