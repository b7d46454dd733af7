/*
 * Checks the whole table on each update, so several entries, even ones sharing a key, can fire in
 * one frame.
 */
#include "game/debug/CustomHotkeys.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CustomHotkeys)

void CustomHotkeys::Update() {
  const engine::Input& input = GetWorld().GetInput();
  for (const auto& entry : _actions) {
    if (input.GetKeyDown(entry.Key)) AuthoredEventExtensions::SafeInvoke(entry.Action);
  }
}

}  // namespace game
