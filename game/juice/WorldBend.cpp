/*
 * Sets and reads one global shader keyword; the state lives in the world's ShaderGlobals, so
 * nothing is stored in this class.
 */
#include "game/juice/WorldBend.h"

#include "engine/core/World.h"
#include "engine/render/ShaderGlobals.h"

namespace game {

void WorldBend::SetBendOn(engine::World& world, bool on) {
  auto& globals = world.System<engine::ShaderGlobals>();
  if (on) {
    globals.EnableKeyword(kKeyword);
  } else {
    globals.DisableKeyword(kKeyword);
  }
}

bool WorldBend::IsBendOn(engine::World& world) {
  return world.System<engine::ShaderGlobals>().IsKeywordEnabled(kKeyword);
}

}  // namespace game
