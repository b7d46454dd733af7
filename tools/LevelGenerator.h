#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/LevelSolver.h"

namespace engine {
class AssetStore;
}

namespace tools {

// Makes compact levels from a designer's parameters and keeps one only when the solver
// proves it winnable at human pace and its share of winning random tap orders lies in the
// asked band. Parameters:
//
//   {"name": "Level07", "seed": 7, "levelType": "Common",
//    "colors": ["Red", "Blue", "Green"], "bottleKinds": ["Regular", "Tall"],
//    "platforms": [{"position": [0, 0, 0],
//                   "layers": [{"shape": "grid", "columns": 4, "rows": 2},
//                              {"shape": "ring", "count": 5, "radius": 1.2}]}],
//    "cells": 5, "lockedCells": 0, "tapeGroupSize": 3,
//    "loseCondition": "Time", "moves": 0, "timerSeconds": 0,
//    "randomWin": [0.2, 0.8], "attempts": 100}
//
// Layers are listed bottom first and every location gets a bottle, its kind drawn from the
// list (a kind listed twice is drawn twice as often); every colour listed is on some bottle
// and the other bottles' colours are drawn. A timed level with "timerSeconds" 0 gets
// TimeLimitFor its untimed winning line. These may be left out, and then the level is made
// as without them:
//   a layer's shape and its "pitch", "offset", "repeat", "bottleKinds": GeneratorLayers.h
//   "arrangement": {"style": "row" | "staggered", "gap": 0.8, "depth": 1.6} stands the
//       platforms side by side (staggered: every other one set back by depth), each
//       platform's "position" then adding to its place; GeneratorLayers.h
//   "tapeRuns": [1, 2, 4], "tapeOrder": "alternating", "headRuns": 2: the lengths of
//       same-colour runs and how the line lays them out; GeneratorTapes.h
//   "handBlockers": {"links": 3, "pattern": "random" | "chain" | "across"}: blocker links
//       set by hand on top of those the places give; GeneratorBlockers.h
// A board is moved back whole when a bottle would stand nearer the tray than z -0.5, and
// platforms whose bottles overlap are refused.
class LevelGenerator {
 public:
  struct Params;
  struct Outcome {
    nlohmann::json level;  // the compact level
    SolveResult result;
    int attempt = 0;
  };

  // Throws LevelAuthoringError naming the field when the parameters are malformed or no
  // attempt met them.
  static Outcome Generate(const nlohmann::json& params, const std::string& file,
                          engine::AssetStore& assets);
  // A level's time limit from its fastest winning line at human pace: 1.6 times it for the
  // first regular level (`regularNumber` 1), tightening evenly to 1.3 times by the 100th,
  // rounded up to the second. A prompt player feels the clock and a careless one runs out;
  // the solver still asks for a fifth of the limit to spare (1.25 times the line).
  static int TimeLimitFor(float winSeconds, int regularNumber = 1);
  static void GenerateFile(const std::filesystem::path& params, const std::filesystem::path& out,
                           engine::AssetStore& assets);
};

}  // namespace tools
