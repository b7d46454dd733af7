#pragma once
#include "engine/core/Component.h"

namespace game {

// Keeps its object (recording aids, hotkeys) out of the players' game: it stays only when
// the debug panel is allowed, by the cheats settings or the command line.
class TesterOnly final : public engine::Component {
  ENGINE_COMPONENT(TesterOnly)
 protected:
  void Awake() override;
};

}  // namespace game
