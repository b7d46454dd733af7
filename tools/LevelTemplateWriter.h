#pragma once
#include <nlohmann/json.hpp>

#include "tools/CompactLevel.h"
#include "tools/LevelLayout.h"

namespace tools {

// Writes a laid-out level as a level template: the level root with its rules (when the
// compact level has them) and camera poses, the tray and its cells, the tape line with its track
// and tapes, and the platforms with their layers, locations and bottles. References name node ids.
// Bottles, tapes, cells and the track are placed from the compact level's templates with their
// set-up fields overridden (a tape template carries its follower and renderer at its root: they get
// the line's track and the colour's tape material); the track template must hold nodes with the ids
// "spline", "belt" and "counter" (the line's track, its belt mesh and its tape counter).
class LevelTemplateWriter {
 public:
  static nlohmann::json Write(const CompactLevel& level, const LevelLayout& layout);

  // Node ids, so tests and tools can find what they look for.
  static std::string PlatformId(int platform);
  static std::string LayerId(int platform, int layer);
  static std::string BottleId(const LevelLayout::Bottle& bottle);
  static std::string TapeId(size_t tape);
  static std::string CellId(size_t cell);
};

}  // namespace tools
