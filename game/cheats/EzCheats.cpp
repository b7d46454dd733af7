/*
 * Publishes the latest cheat panel to wake through a static pointer, which only that panel's own
 * destruction clears.
 */
#include "game/cheats/EzCheats.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EzCheats)

void EzCheats::Awake() {
  _instance = this;
}

void EzCheats::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void EzCheats::SetUnlimitedMoves(bool value) {
  _unlimitedMoves = value;
  UnlimitedMovesUpdated.Invoke(value);
}

}  // namespace game
