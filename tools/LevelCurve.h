#pragma once
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "tools/SolveRun.h"

namespace tools {

// The shipped set's difficulty curve: the regular levels (the lessons left out) in groups
// of ten, each group's medians, and the chart levels/curve.png.
class LevelCurve {
 public:
  static constexpr int kGroupSize = 10;

  struct Group {
    int first = 0, last = 0;  // regular-level numbers, from 1
    double medianDifficulty = 0;
    double medianNextColourWins = 0;  // a share, 0 to 1
    double bossDifficulty = -1;       // -1: the group has no boss
    double hardestCommon = -1;        // the hardest level that is neither boss nor bonus
    double bonusDifficulty = -1;
  };
  static std::vector<Group> Groups(const std::vector<SolveRun::Solved>& levels);
  // The report's closing section: the groups as a table.
  static std::string Section(const std::vector<SolveRun::Solved>& levels);

  // Difficulty from 0 (bottom) to 100 (top) per regular level, left to right: a line
  // through the levels, a dot for each (grey common, blue a dip: easier than both
  // neighbours, gold a bonus, red a boss), a green bar over each group at its median,
  // a thin grey line at each group's start and grid lines every 10 with 0, 50 and 100
  // labelled.
  static engine::Bitmap Chart(const std::vector<SolveRun::Solved>& levels);
};

}  // namespace tools
