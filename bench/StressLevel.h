#pragma once
#include <nlohmann/json.hpp>

#include "tools/LevelLimits.h"

namespace bench_support {

// The largest board a level may hold: 8 platforms of 8 tall bottles (a 2 x 2 layer under a
// 2 x 2 layer offset by half a step), ten colours in turn: 64 bottles needing 256 tapes.
// The head starts far before the end of the track.
inline nlohmann::json StressLevel() {
  const char* colors[] = {"Red", "Orange", "Yellow", "Green", "Teal",
                          "Sky", "Blue",   "Violet", "Pink",  "White"};
  nlohmann::json pose = {{"position", {0, 30, -30}}, {"rotation", {45, 0, 0}}};
  nlohmann::json cells = nlohmann::json::array();
  for (int i = 0; i < 7; ++i) cells.push_back({{"position", {-3.0 + i, 0, -3}}});
  nlohmann::json platforms = nlohmann::json::array();
  int n = 0;
  constexpr int kPlatforms = 8, kSide = 2;
  static_assert(kPlatforms * 2 * kSide * kSide == tools::LevelLimits::kBottles);
  for (int p = 0; p < kPlatforms; ++p) {
    nlohmann::json layers = nlohmann::json::array();
    for (int l = 0; l < 2; ++l) {
      nlohmann::json locations = nlohmann::json::array(), bottles = nlohmann::json::array();
      for (int x = 0; x < kSide; ++x) {
        for (int z = 0; z < kSide; ++z) {
          locations.push_back({x * 1.0 + l * 0.5, z * 1.0 + l * 0.5});
          bottles.push_back({{"color", colors[n++ % 10]}, {"bottleType", "Tall"}});
        }
      }
      layers.push_back({{"height", l * 1.9}, {"locations", locations}, {"bottles", bottles}});
    }
    platforms.push_back({{"position", {(p % 4) * 4.0 - 6, 0, (p / 4) * 4.0}},
                         {"footprintRadius", 0.45},
                         {"layers", layers}});
  }
  return {{"name", "Stress"},
          {"seed", 9},
          {"templates",
           {{"bottle", "Board/Bottle"},
            {"tape", "Board/Tape"},
            {"cell", "Board/Cell"},
            {"track", "Board/Track"}}},
          {"camera", {{"initAp", pose}, {"ap", pose}, {"win", pose}}},
          {"tray", {{"cells", cells}}},
          {"platforms", platforms},
          {"tapes", {{"headDistance", -900}, {"spacing", 0.3}}}};
}

}  // namespace bench_support
