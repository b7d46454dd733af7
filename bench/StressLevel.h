#pragma once
#include <nlohmann/json.hpp>

namespace bench_support {

// 10 platforms of 50 tall bottles (a 5 x 5 layer under a 5 x 5 layer offset by half a
// step), ten colours in turn: 500 bottles needing 2,000 tapes. The head starts far before
// the end of the track.
inline nlohmann::json StressLevel() {
  const char* colors[] = {"Red", "Orange", "Yellow", "Green", "Teal",
                          "Sky", "Blue",   "Violet", "Pink",  "White"};
  nlohmann::json pose = {{"position", {0, 30, -30}}, {"rotation", {45, 0, 0}}};
  nlohmann::json cells = nlohmann::json::array();
  for (int i = 0; i < 7; ++i) cells.push_back({{"position", {-3.0 + i, 0, -3}}});
  nlohmann::json platforms = nlohmann::json::array();
  int n = 0;
  for (int p = 0; p < 10; ++p) {
    nlohmann::json layers = nlohmann::json::array();
    for (int l = 0; l < 2; ++l) {
      nlohmann::json locations = nlohmann::json::array(), bottles = nlohmann::json::array();
      for (int x = 0; x < 5; ++x) {
        for (int z = 0; z < 5; ++z) {
          locations.push_back({x * 1.0 + l * 0.5, z * 1.0 + l * 0.5});
          bottles.push_back({{"color", colors[n++ % 10]}, {"bottleType", "Tall"}});
        }
      }
      layers.push_back({{"height", l * 1.9}, {"locations", locations}, {"bottles", bottles}});
    }
    platforms.push_back({{"position", {(p % 5) * 6.0 - 12, 0, (p / 5) * 6.0}},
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
          {"tapes", {{"headDistance", -5000}, {"spacing", 0.3}}}};
}

}  // namespace bench_support
