#pragma once
#include <random>

#include "tools/LevelSolver.h"

namespace tools {

// Sampled players of rising skill, as LevelSolver::TapPolicy. Each taps as soon as a person
// can.
//
// Random: any free bottle. Next colour: a free bottle of the colour of the first tape the
// tray's bottles cannot take already, head first (any of them), else any free bottle.
// Lookahead: for each free bottle, plays the next kLookaheadTapes tapes out in its head,
// timing aside (the tray's bottles take what they can, and a tape none takes gets a free
// bottle of its colour, or one dug out from under a single free bottle, while cells last);
// taps one of those that get furthest holding the fewest cells, and waits for the board
// instead when not tapping gets further.
constexpr int kLookaheadTapes = 5;

int RandomPlayer(const LevelModel& model, const LevelSolver::TapSituation& board,
                 std::mt19937_64& random);
int NextColourPlayer(const LevelModel& model, const LevelSolver::TapSituation& board,
                     std::mt19937_64& random);
int LookaheadPlayer(const LevelModel& model, const LevelSolver::TapSituation& board,
                    std::mt19937_64& random);

}  // namespace tools
