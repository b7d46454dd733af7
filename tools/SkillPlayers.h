#pragma once
#include <random>

#include "tools/LevelSolver.h"

namespace tools {

// Sampled players of rising skill, as LevelSolver::TapPolicy. Each taps as soon as a person
// can; the tapes they look at are those the tray's bottles cannot take already, head first.
//
// Random: any free bottle. Next colour: a free bottle of the first such tape's colour (any
// of them), else any free bottle. Lookahead: scores each free bottle by the next
// kLookaheadTapes such tapes it would take (nearer ones weigh more) and by the bottles of
// those colours it would uncover, taps the best (any of the best), and waits for the board
// rather than fill the last cell with a bottle the first such tape does not want.
constexpr int kLookaheadTapes = 4;

int RandomPlayer(const LevelModel& model, const LevelSolver::TapSituation& board,
                 std::mt19937_64& random);
int NextColourPlayer(const LevelModel& model, const LevelSolver::TapSituation& board,
                     std::mt19937_64& random);
int LookaheadPlayer(const LevelModel& model, const LevelSolver::TapSituation& board,
                    std::mt19937_64& random);

}  // namespace tools
