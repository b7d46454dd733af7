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
// list; every colour listed is on some bottle and the other bottles' colours are drawn.
// A timed level with "timerSeconds" 0 gets TimeLimitFor its untimed winning line.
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
