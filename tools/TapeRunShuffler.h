#pragma once
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace tools {

// Turns a level's tape group configs into the delivery order of its tapes, repeatably for
// one seed. Each config is cut into runs of at most the target group size (a config of 7
// with target 3 gives 3, 3, 1). The list of runs is then shuffled whole
// `wholeConfigShuffles` times, and after that every window of `shuffleOffset` consecutive
// runs (starting at 0, shuffleOffset, 2 × shuffleOffset, ...) is shuffled
// `shufflesPerOffset` times on its own, which mixes neighbours while keeping a run near
// where the whole shuffles put it. Runs keep their tapes together.
class TapeRunShuffler {
 public:
  struct Config {
    int size = 0;
    std::string color;
  };
  struct Parameters {
    int targetGroupSize = 3;
    int shuffleOffset = 5;
    int shufflesPerOffset = 1;
    int wholeConfigShuffles = 1;
  };
  struct Run {
    std::string color;
    int size = 0;
  };

  static std::vector<Run> Cut(const std::vector<Config>& configs, int targetGroupSize);
  static std::vector<Run> Order(const std::vector<Config>& configs, const Parameters& parameters,
                                engine::Random& random);
  // The colour of every tape, head first.
  static std::vector<std::string> Tapes(const std::vector<Run>& runs);
};

}  // namespace tools
