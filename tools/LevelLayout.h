#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tools/CompactLevel.h"
#include "tools/LevelCatalog.h"
#include "tools/TapeRunShuffler.h"

namespace tools {

// The placed content of a compact level: every bottle with its kind, capacity, place and
// blockers, and every tape in delivery order with its distance along the track.
struct LevelLayout {
  struct Bottle {
    int platform = 0;
    int layer = 0;  // 0 is the bottom layer
    int location = 0;
    std::string name;  // unique in the level
    std::string color;
    std::string bottleType;
    std::string colorPath;
    std::string bottleDataPath;
    std::string tapeMaterialPath;
    int capacity = 0;
    glm::vec3 localPosition{0.0f};  // on its platform: (x, layer height, z)
    std::vector<int> dependentOn;   // indices into bottles
  };
  struct Tape {
    std::string color;
    std::string colorPath;
    std::string materialPath;
    float distance = 0;  // along the track; the head is furthest along
  };

  std::vector<Bottle> bottles;  // platform by platform, bottom layer first, in layer order
  // bottle indices of [platform][layer], in layer order
  std::vector<std::vector<std::vector<int>>> layerBottles;
  std::vector<TapeRunShuffler::Config> groupConfigs;  // the line's configs as written
  std::vector<Tape> tapes;                            // head first

  // Throws LevelAuthoringError for an unknown colour or kind, a colour without materials
  // for its kind, more bottles than locations on a layer, or tapes that do not match the
  // bottles of some colour (each such colour is named).
  static LevelLayout Build(const CompactLevel& level, const LevelCatalog& catalog);

  // A bottle covers another one layer or more below it when their footprints overlap seen
  // from above: both are discs of the platform's footprint radius around the location, and
  // they overlap when the centres are closer than two radii. Discs that only touch do not.
  static bool Covers(glm::vec2 upper, glm::vec2 lower, float footprintRadius);
};

}  // namespace tools
