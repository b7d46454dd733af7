#include "game/debug/TesterOnly.h"

#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"
#include "game/debug/EzCheats.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TesterOnly)

void TesterOnly::Awake() {
  if (!EzCheats::PanelAllowed()) GetObject().SetActive(false);
}

}  // namespace game
