#include "game/cheats/EzCheats.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EzCheats)

EzCheats* EzCheats::Instance = nullptr;

void EzCheats::Awake() {
  Instance = this;
}

void EzCheats::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void EzCheats::SetUnlimitedMoves(bool value) {
  _unlimitedMoves = value;
  UnlimitedMovesUpdated.Invoke(value);
}

}  // namespace game
