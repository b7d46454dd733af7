#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

// Hands the pointer's down and up on its object to whoever listens, so code can give an
// object pointer handling without a component of its own.
class PointerEventRelay final : public engine::Component,
                                public engine::PointerDownHandler,
                                public engine::PointerUpHandler {
  ENGINE_COMPONENT(PointerEventRelay)
 public:
  engine::Event<engine::PointerEventData&> PointerDown;
  engine::Event<engine::PointerEventData&> PointerUp;

  void OnPointerDown(engine::PointerEventData& e) override { PointerDown.Invoke(e); }
  void OnPointerUp(engine::PointerEventData& e) override { PointerUp.Invoke(e); }

  // Takes off the relay already on the object, if any, and puts a fresh one on.
  static PointerEventRelay& Replace(engine::Object& object);
};

}  // namespace game
