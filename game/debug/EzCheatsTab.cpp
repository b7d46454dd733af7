/*
 * Resolves the place for a page's widgets: the assigned container, or the tab's own transform when
 * none is set.
 */
#include "game/debug/EzCheatsTab.h"

#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EzCheatsTab)

engine::Transform* EzCheatsTab::Container() const {
  return _container ? &_container->GetTransform() : &GetTransform();
}

}  // namespace game
