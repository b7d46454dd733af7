#pragma once

#include "tools/LevelSolver.h"

namespace tools {

// The one figure levels are ordered by, from 0 (every player wins and every tap forgives) to
// 100: a weighted sum of the sampled players' loss rates and the solver's tightness.
//   35 x lookahead losses + 30 x next-colour losses + 15 x random losses
//   + 20 x (1 - mean of the winning share of first taps, the forgiving share, and the best
//           line's slack over the most a tray can keep free, its cells less one)
// Skilled players weigh most: random play loses on boards a thinking player finds easy.
// -1 for a level without the figures (not proved winnable at human pace).
double LevelDifficulty(const LevelModel& model, const SolveResult& result);

}  // namespace tools
