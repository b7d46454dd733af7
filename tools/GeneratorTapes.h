#pragma once
#include <random>
#include <string>
#include <vector>

#include "tools/TapeRunShuffler.h"

namespace tools {

// How the generator cuts each colour's tapes into runs and lays the runs on the line.
//   "tapeRuns": [1, 2, 4]  each run's length is drawn from the list (a colour's last run is
//                          what is left), instead of runs of "tapeGroupSize"
//   "tapeOrder": "shuffled" the game's seeded shuffle of the runs (the default)
//                "alternating" no two runs of one colour in a row while another colour is left
//                "interleaved" two colours' runs take turns, the next colour stepping in
//                              for one that runs out
//                "deepFirst" the head's runs belong to the colours buried deepest, the rest
//                            shuffled
//                "topFirst" colours by how soon one of their bottles comes free (fewest
//                           bottles over it), all runs of one colour together
//   "headRuns": 2          with deepFirst, how many runs at the head are the deep ones
// Any order but "shuffled" is written as the level's fixed tape order.
struct GeneratorTapes {
  std::vector<int> runs;  // empty: runs of the target group size, cut by the shuffler
  std::string order = "shuffled";
  int headRuns = 2;

  bool Fixed() const { return order != "shuffled"; }

  struct Colour {
    std::string name;
    int tapes = 0;  // its bottles' capacities together
    // How deep its bottles sit: the mean count of bottles over them, however far up.
    float depth = 0;
    int shallowest = 0;  // bottles over its least covered bottle
  };
  // Colours as a player meets them (top layers first). Runs drawn from `runs`, each
  // colour's runs in one piece, colours in that order.
  std::vector<TapeRunShuffler::Run> Cut(const std::vector<Colour>& colours,
                                        std::mt19937_64& random) const;
  // The fixed line, head first, for an order other than "shuffled".
  std::vector<std::string> Line(const std::vector<Colour>& colours,
                                const std::vector<TapeRunShuffler::Run>& runs,
                                std::mt19937_64& random) const;
};

}  // namespace tools
