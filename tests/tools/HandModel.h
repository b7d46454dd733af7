#pragma once
#include <string>
#include <vector>

#include "tools/LevelModel.h"

namespace tools_testing {

// The shipped feel: landing 0.35 s plus a 0.25 s bounce, a 0.3 s tape flight and a 0.25 s
// squeeze, the line at 1.5 per second.
inline tools::LevelTiming Timing() {
  tools::LevelTiming t;
  t.moveSeconds = 0.6f;
  t.toBottleSeconds = 0.3f;
  t.squeezeSeconds = 0.25f;
  t.lineSpeed = 1.5f;
  t.travelEnd = 8;
  return t;
}

// Colours by letter: "RRRBBB" is three red tapes, then three blue. Bottles are listed as
// colour letters; `blockers` names each bottle's blockers by index, `platforms` each
// bottle's platform (0 when left out).
inline tools::LevelModel Level(const std::string& bottles, const std::string& tapes, int cells,
                               std::vector<std::vector<int>> blockers = {},
                               std::vector<int> platforms = {}) {
  tools::LevelModel m;
  m.name = "Case";
  m.timing = Timing();
  m.cells = cells;
  auto id = [&m](char c) {
    const std::string name(1, c);
    for (size_t i = 0; i < m.colors.size(); ++i) {
      if (m.colors[i] == name) return static_cast<int>(i);
    }
    m.colors.push_back(name);
    return static_cast<int>(m.colors.size() - 1);
  };
  for (size_t i = 0; i < bottles.size(); ++i) {
    m.bottles.push_back({id(bottles[i]), 3, i < blockers.size() ? blockers[i] : std::vector<int>{},
                         i < platforms.size() ? platforms[i] : 0});
  }
  for (size_t i = 0; i < tapes.size(); ++i) {
    m.tapes.push_back(id(tapes[i]));
    m.tapeDistances.push_back(6.0f - 0.55f * static_cast<float>(i));
  }
  return m;
}

}  // namespace tools_testing
