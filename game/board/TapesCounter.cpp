#include "game/board/TapesCounter.h"

#include <string>

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TapesCounter)

void TapesCounter::UpdateCount(int count) {
  if (_text) _text->SetText(std::to_string(count));
}

}  // namespace game
