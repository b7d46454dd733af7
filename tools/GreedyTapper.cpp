/*
 * Walks the tape queue from the head, crosses off the tapes the tray's bottles will take, and lets
 * the first tape left over that matches a free bottle decide the tap.
 */
#include "tools/GreedyTapper.h"

#include "game/board/BottlesPlatform.h"
#include "game/board/Tape.h"

namespace tools {

std::vector<game::Bottle*> GreedyTapper::FreeBottles(const game::TapesLine& line) {
  std::vector<game::Bottle*> free;
  for (auto& p : line.BottlesPlatforms()) {
    if (!p) continue;
    for (auto& b : p->ActiveBottles()) {
      if (b) free.push_back(b.Get());
    }
  }
  return free;
}

game::Bottle* GreedyTapper::NextBottle(const game::BaseTray& tray, const game::TapesLine& line) {
  auto needs = tray.FilledCellsColorsToLeftAmount();
  const auto free = FreeBottles(line);
  for (auto& t : line.Queue()) {
    if (!t) continue;
    bool served = false;
    for (auto& [color, left] : needs) {
      if (color == t->ColorData() && left > 0) {
        // Each place is spent once: with 2 red left to fill and three red tapes queued, the third
        // looks for a free bottle.
        --left;
        served = true;
        break;
      }
    }
    if (served) continue;
    for (game::Bottle* b : free) {
      if (b->ColorData() == t->ColorData()) return b;
    }
  }
  return nullptr;
}

}  // namespace tools
