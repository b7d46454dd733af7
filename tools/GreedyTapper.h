#pragma once
#include <vector>

#include "game/board/BaseTray.h"
#include "game/board/Bottle.h"
#include "game/board/TapesLine.h"

namespace tools {

// A simple player for tests and unattended runs: taps the free bottle whose colour the
// line will need soonest.
class GreedyTapper {
 public:
  // The free bottles of every platform of the line, platform by platform.
  static std::vector<game::Bottle*> FreeBottles(const game::TapesLine& line);
  // The free bottle to tap next: of the colour of the first tape on the line, head first,
  // that a free bottle can serve; tapes the tray's bottles will take are skipped. Null
  // when no free bottle serves any queued tape.
  static game::Bottle* NextBottle(const game::BaseTray& tray, const game::TapesLine& line);
};

}  // namespace tools
