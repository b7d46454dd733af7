#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace tools {

// A level as its author writes it: platforms of layered bottle groups on locations, the
// tray cells, the tapes as runs of colours, the lose condition and the camera poses.
// Placement is in the level root's space; rotations are Euler degrees.
//
//   {"name": "Small", "seed": 7,
//    "templates": {"bottle": "...", "tape": "...", "cell": "...", "track": "...",
//                  "bottleTapePieces": ["Pivot/Piece0", ...]},
//    "level": {"levelType": "Common", "loseCondition": "Moves", "moves": 20, ...},
//    "camera": {"initAp": {"position", "rotation", "fov", "size"}, "ap": {...}, "win": {...}},
//    "tray": {"cells": [{"position": [x, y, z], "locked": false}, ...]},
//    "platforms": [{"position": [x, y, z], "footprintRadius": 0.45,
//                   "layers": [{"height": 0, "locations": [[x, z], ...],
//                               "groups": [{"color", "bottleType", "amount"}],
//                               "bottles": [{"color", "bottleType", "name", "blockers"}]}]}],
//    "tapes": {"targetGroupSize": 3, "shuffleOffset": 5, "shufflesPerOffset": 1,
//              "wholeConfigShuffles": 1, "spacing": 0.3, "headDistance": 0,
//              "groups": [{"size": 3, "color": "Red"}], "order": ["Red", ...]}}
//
// Layers are listed bottom first. A bottle may carry a "name" (unique in the level) and a
// hand-set "blockers" list of other bottles' names, which then replaces the blockers its
// place would give it. A tape "order" (colours, head first) fixes the line and skips the
// seeded shuffle. "groups" of the tapes may be left out: each colour then
// gets one group as large as its bottles' capacities together. Without "level" the
// template holds the board only, with no level rules, for a driver that starts it by hand.
struct CompactLevel {
  struct Pose {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    float fov = 60;
    float size = 5;
  };
  struct BottleGroup {
    std::string color;
    std::string bottleType;
    int amount = 0;
  };
  struct BottleConfig {
    std::string color;
    std::string bottleType;
    std::string name;  // empty: named after its colour and place
    bool blockersAuthored = false;
    std::vector<std::string> blockers;
  };
  struct Layer {
    float height = 0;
    std::vector<glm::vec2> locations;  // (x, z) on the platform
    std::vector<BottleGroup> groups;
    std::vector<BottleConfig> bottles;
    std::string pointer;  // where the layer is in the file, for messages
  };
  struct Platform {
    glm::vec3 position{0.0f};
    float footprintRadius = 0.5f;
    std::vector<Layer> layers;
  };
  struct Cell {
    glm::vec3 position{0.0f};
    bool locked = false;
  };
  struct TapeGroup {
    int size = 0;
    std::string color;
  };
  struct Tapes {
    int targetGroupSize = 3;
    int shuffleOffset = 5;
    int shufflesPerOffset = 1;
    int wholeConfigShuffles = 1;
    float spacing = 0.3f;
    float headDistance = 0;
    bool groupsAuthored = false;
    std::vector<TapeGroup> groups;
    std::vector<std::string> order;  // when not empty, the line head first, unshuffled
  };
  struct Templates {
    std::string bottle, tape, cell, track;
    // Paths inside the bottle template of its tape-piece renderers, which take the
    // colour's tape material.
    std::vector<std::string> bottleTapePieces;
  };

  std::string file;  // for messages
  std::string name;
  unsigned long long seed = 0;
  Templates templates;
  bool hasLevelRules = false;
  std::string levelType = "Common";
  std::string loseCondition = "Moves";
  int moves = 5;
  int timerSeconds = 30;
  bool loseConditionVisible = true;
  bool loseConditionReachable = true;
  Pose initAp, ap, win;
  std::vector<Cell> cells;
  std::vector<Platform> platforms;
  Tapes tapes;

  // Throws LevelAuthoringError naming the file, the JSON pointer and what was expected.
  static CompactLevel Parse(const nlohmann::json& document, const std::string& file);
};

}  // namespace tools
