#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises OnClick when the pointer is released over the button it went down on, while the
// button is interactable.
class Button : public Selectable, public PointerClickHandler {
  ENGINE_COMPONENT(Button)
 public:
  Event<> OnClick;

  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
