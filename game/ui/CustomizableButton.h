#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

// Relays the toolkit's pointer down, up and exit on a control as plain events, so press
// feedback can follow a control without being one. A disabled relay raises nothing.
class CustomizableButton final : public engine::Component,
                                 public engine::PointerDownHandler,
                                 public engine::PointerUpHandler,
                                 public engine::PointerExitHandler {
  ENGINE_COMPONENT(CustomizableButton)
 public:
  engine::Event<> PointerDownEvent;
  engine::Event<> PointerUpEvent;
  engine::Event<> PointerExitEvent;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;

  void Visit(engine::Fields&) override {}
};

}  // namespace game
