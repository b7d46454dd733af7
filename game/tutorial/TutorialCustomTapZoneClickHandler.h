#pragma once
#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

// A zone over a real button that hands the player's press on to it through the overlay,
// so the tap lands on the button the lesson points at.
class TutorialCustomTapZoneClickHandler final : public engine::Component,
                                                public engine::PointerClickHandler,
                                                public engine::PointerDownHandler,
                                                public engine::PointerUpHandler {
  ENGINE_COMPONENT(TutorialCustomTapZoneClickHandler)
 public:
  void Initialize(int index) { _propagateToIndex = index; }
  // Moves onto the target button (the origin for an index the distributor lacks).
  void Snap();
  int PropagateToIndex() const { return _propagateToIndex; }

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  void Visit(engine::Fields& f) override { f("_propagateToIndex", _propagateToIndex); }

 private:
  int _propagateToIndex = 0;
};

}  // namespace game
