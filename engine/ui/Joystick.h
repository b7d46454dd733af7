#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// An on-screen stick: pressing inside its rectangle and dragging moves the handle, at most
// the rectangle's half size from the centre, and sets the direction (length 0..1, screen
// axes, y up). Letting go centres it again.
class Joystick final : public Component,
                       public PointerDownHandler,
                       public DragHandler,
                       public PointerUpHandler {
  ENGINE_COMPONENT(Joystick)
 public:
  glm::vec2 Direction() const { return _direction; }
  bool Held() const { return _held; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void Visit(Fields& f) override;

 protected:
  void OnDisable() override;

 private:
  void MoveTo(glm::vec2 screen);
  void Centre();

  Ref<RectTransform> _handle;
  glm::vec2 _direction{0.0f};
  bool _held = false;
};

}  // namespace engine
