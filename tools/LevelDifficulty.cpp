/*
 * Weighs a solve's sampled loss rates and its tightness into one figure, returning -1 before any
 * division when a needed count is missing.
 */
#include "tools/LevelDifficulty.h"

#include <algorithm>

namespace tools {

double LevelDifficulty(const LevelModel& model, const SolveResult& r) {
  if (r.verdict != SolveVerdict::Winnable || r.winningFirstTaps < 0 || r.firstTaps <= 0 ||
      r.randomWins.plays <= 0 || r.nextColourWins.plays <= 0 || r.lookaheadWins.plays <= 0)
    return -1;
  const double firstTaps = static_cast<double>(r.winningFirstTaps) / r.firstTaps;
  // With 5 cells, a best slack of 2 gives 2 / 4 = 0.5; a single cell gives 0 instead of dividing
  // by zero.
  const double slack =
      model.cells > 1 ? std::clamp(static_cast<double>(r.bestSlack) / (model.cells - 1), 0.0, 1.0)
                      : 0.0;
  const double margin = (firstTaps + std::max(0.0, r.forgivingShare) + slack) / 3;
  return 35 * (1 - r.lookaheadWins.Share()) + 30 * (1 - r.nextColourWins.Share()) +
         15 * (1 - r.randomWins.Share()) + 20 * (1 - margin);
}

}  // namespace tools
