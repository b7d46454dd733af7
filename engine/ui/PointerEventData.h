#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// What a pointer handler learns about one pointer (the mouse, or one finger).
struct PointerEventData {
  int pointerId = -1;        // -1 for the mouse, else the finger id
  glm::vec2 position{0.0f};  // screen pixels, origin bottom left
  glm::vec2 delta{0.0f};     // since the last frame
  glm::vec2 pressPosition{0.0f};
  Ref<Object> pointerEnter;  // the object under the pointer that got the last enter
  Ref<Object> pointerPress;  // the object that took the pointer down
  Ref<Object> pointerDrag;   // the object that takes drags of this press
  Ref<Object> hit;           // the top-most graphic's object this frame
  bool eligibleForClick = false;
  bool dragging = false;
  bool used = false;  // a handler may mark the event as dealt with
};

}  // namespace engine
