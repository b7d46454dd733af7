/*
 * Relays presses on the tutorial's tap zone to a target that the UI manager's click distributor
 * knows by index. Initialize has to set the index before Snap moves the zone there; click, down
 * and up are then passed on separately, each under its own handler type.
 */
#include "game/tutorial/TutorialCustomTapZoneClickHandler.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "game/flow/UIManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TutorialCustomTapZoneClickHandler)

namespace {

// Looked up at each use rather than kept. Null when there is no UI manager, in which case pointer
// events are dropped and Snap falls back to the origin.
ClickDistributor* Distributor() {
  return UIManager::Instance() ? UIManager::Instance()->ClickDistributor() : nullptr;
}

}  // namespace

void TutorialCustomTapZoneClickHandler::Snap() {
  ClickDistributor* distributor = Distributor();
  GetTransform().SetPosition(distributor ? distributor->PositionOfTarget(_propagateToIndex)
                                         : glm::vec3(0.0f));
}

void TutorialCustomTapZoneClickHandler::OnPointerClick(engine::PointerEventData& e) {
  if (ClickDistributor* d = Distributor()) {
    d->PropagateEventTo<engine::PointerClickHandler>(_propagateToIndex, e);
  }
}

void TutorialCustomTapZoneClickHandler::OnPointerDown(engine::PointerEventData& e) {
  if (ClickDistributor* d = Distributor()) {
    d->PropagateEventTo<engine::PointerDownHandler>(_propagateToIndex, e);
  }
}

void TutorialCustomTapZoneClickHandler::OnPointerUp(engine::PointerEventData& e) {
  if (ClickDistributor* d = Distributor()) {
    d->PropagateEventTo<engine::PointerUpHandler>(_propagateToIndex, e);
  }
}

}  // namespace game
