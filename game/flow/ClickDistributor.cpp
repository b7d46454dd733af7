/*
 * Looks up buttons in an authored list by index, for callers that need a button's position or want
 * to send events to it.
 */
#include "game/flow/ClickDistributor.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ClickDistributor)

void ClickDistributor::Visit(engine::Fields& f) {
  f("_distributeForButtons", _distributeForButtons);
}

engine::Button* ClickDistributor::ButtonAt(int index) const {
  // The negative check comes first because the cast would turn -1 into a huge unsigned value.
  if (index < 0 || static_cast<size_t>(index) >= _distributeForButtons.size()) return nullptr;
  return _distributeForButtons[static_cast<size_t>(index)].Get();
}

glm::vec3 ClickDistributor::PositionOfTarget(int index) const {
  engine::Button* button = ButtonAt(index);
  return button ? button->GetTransform().Position() : glm::vec3(0.0f);
}

}  // namespace game
