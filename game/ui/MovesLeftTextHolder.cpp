/*
 * Looks up the three sibling components at creation, so the accessors later find them already
 * cached.
 */
#include "game/ui/MovesLeftTextHolder.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MovesLeftTextHolder)

void MovesLeftTextHolder::Awake() {
  _text = GetComponent<engine::TextLabel>();
  _cg = GetComponent<engine::CanvasGroup>();
  _rectTransform = GetComponent<engine::RectTransform>();
}

}  // namespace game
