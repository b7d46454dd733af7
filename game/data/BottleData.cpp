#include "game/data/BottleData.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(BottleData)

void BottleData::CheckContent(const ContentReport& report) const {
  if (_typeName.empty()) report("/fields/_typeName", "expected the bottle kind's name");
  // A bottle that takes no tape could never be filled nor leave the board.
  if (_capacity < 1) report("/fields/_capacity", "expected 1 or more tapes");
}

}  // namespace game
