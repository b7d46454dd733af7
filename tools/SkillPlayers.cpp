#include "tools/SkillPlayers.h"

#include <array>

namespace tools {

namespace {

int AnyOf(const std::vector<int>& bottles, std::mt19937_64& random) {
  return bottles[std::uniform_int_distribution<size_t>(0, bottles.size() - 1)(random)];
}

// The colours of the next `count` tapes the tray's bottles cannot take, head first.
int NeededColours(const LevelModel& model, const LevelSolver::TapSituation& board, int count,
                  std::array<int, kLookaheadTapes>& out) {
  thread_local std::vector<int> room;
  room = board.trayRoom;
  int found = 0;
  for (size_t t = static_cast<size_t>(board.head); t < model.tapes.size() && found < count; ++t) {
    const int color = model.tapes[t];
    if (room[static_cast<size_t>(color)] > 0) {
      --room[static_cast<size_t>(color)];
    } else {
      out[static_cast<size_t>(found++)] = color;
    }
  }
  return found;
}

}  // namespace

int RandomPlayer(const LevelModel&, const LevelSolver::TapSituation& board,
                 std::mt19937_64& random) {
  return AnyOf(board.free, random);
}

int NextColourPlayer(const LevelModel& model, const LevelSolver::TapSituation& board,
                     std::mt19937_64& random) {
  std::array<int, kLookaheadTapes> needed{};
  if (NeededColours(model, board, 1, needed) == 0) return AnyOf(board.free, random);
  thread_local std::vector<int> matching;
  matching.clear();
  for (int b : board.free) {
    if (model.bottles[static_cast<size_t>(b)].color == needed[0]) matching.push_back(b);
  }
  return AnyOf(matching.empty() ? board.free : matching, random);
}

int LookaheadPlayer(const LevelModel& model, const LevelSolver::TapSituation& board,
                    std::mt19937_64& random) {
  std::array<int, kLookaheadTapes> needed{};
  const int window = NeededColours(model, board, kLookaheadTapes, needed);
  // The line waits on its head: the first needed tape outweighs all the others together.
  auto weight = [](int j) {
    return j == 0 ? 4 * kLookaheadTapes * kLookaheadTapes : kLookaheadTapes - j;
  };
  auto firstWeight = [&](int color) {
    for (int j = 0; j < window; ++j) {
      if (needed[static_cast<size_t>(j)] == color) return weight(j);
    }
    return 0;
  };
  thread_local std::vector<int> best;
  best.clear();
  int bestScore = -1;
  for (int b : board.free) {
    const auto& bottle = model.bottles[static_cast<size_t>(b)];
    int score = 0, takes = 0;
    for (int j = 0; j < window && takes < bottle.capacity; ++j) {
      if (needed[static_cast<size_t>(j)] != bottle.color) continue;
      score += 2 * weight(j);
      ++takes;
    }
    // A bottle it uncovers counts half: it costs another tap and another cell.
    for (const auto& under : model.bottles) {
      bool onlyThis = false, others = false;
      for (int blocker : under.blockers) {
        if (blocker == b) {
          onlyThis = true;
        } else if (!(board.taken >> blocker & 1)) {
          others = true;
        }
      }
      if (onlyThis && !others) score += firstWeight(under.color);
    }
    if (score > bestScore) {
      best.clear();
      bestScore = score;
    }
    if (score == bestScore) best.push_back(b);
  }
  bool servesHead = false;
  for (int b : best)
    servesHead =
        servesHead || (window > 0 && model.bottles[static_cast<size_t>(b)].color == needed[0]);
  if (board.freeCells == 1 && board.canWait && !servesHead) return -1;
  return AnyOf(best, random);
}

}  // namespace tools
