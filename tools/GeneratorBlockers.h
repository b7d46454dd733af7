#pragma once
#include <random>
#include <string>
#include <vector>

#include "tools/LevelLayout.h"

namespace tools {

// Hand-set blocker links the generator adds over the ones the bottles' places give:
//   "handBlockers": {"links": 3, "pattern": "random"}
// "random" links any bottle to another it does not already wait for, "chain" makes each
// platform's top layer wait along itself from one end (left or right, drawn), "across" makes
// a bottle wait for one on another platform. No link closes a loop; fewer are made when the
// board has no room for more.
struct GeneratorBlockers {
  int links = 0;
  std::string pattern = "random";

  // Per bottle of the layout, the bottles it is to wait for on top of its place's blockers.
  std::vector<std::vector<int>> Links(const LevelLayout& layout, std::mt19937_64& random) const;
};

}  // namespace tools
