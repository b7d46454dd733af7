#include "tools/SkillPlayers.h"

#include <bit>
#include <cstdint>

namespace tools {

namespace {

int AnyOf(const std::vector<int>& bottles, std::mt19937_64& random) {
  return bottles[std::uniform_int_distribution<size_t>(0, bottles.size() - 1)(random)];
}

// The colour of the first tape the tray's bottles cannot take, head first, or -1.
int NeededColour(const LevelModel& model, const LevelSolver::TapSituation& board) {
  thread_local std::vector<int> room;
  room = board.trayRoom;
  for (size_t t = static_cast<size_t>(board.head); t < model.tapes.size(); ++t) {
    const auto color = static_cast<size_t>(model.tapes[t]);
    if (room[color] == 0) return model.tapes[t];
    --room[color];
  }
  return -1;
}

}  // namespace

int RandomPlayer(const LevelModel&, const LevelSolver::TapSituation& board,
                 std::mt19937_64& random) {
  return AnyOf(board.free, random);
}

int NextColourPlayer(const LevelModel& model, const LevelSolver::TapSituation& board,
                     std::mt19937_64& random) {
  const int needed = NeededColour(model, board);
  thread_local std::vector<int> matching;
  matching.clear();
  for (int b : board.free) {
    if (needed >= 0 && model.bottles[static_cast<size_t>(b)].color == needed) matching.push_back(b);
  }
  return AnyOf(matching.empty() ? board.free : matching, random);
}

namespace {

// Each bottle's blockers as bits, for the lookahead's quick what-ifs. Made afresh for each
// decision: a cache keyed on the model's address would hand a later model, built where
// an earlier one stood, the earlier one's blockers.
const std::vector<std::uint64_t>& BlockerBits(const LevelModel& model) {
  thread_local std::vector<std::uint64_t> bits;
  bits.assign(model.bottles.size(), 0);
  for (size_t b = 0; b < bits.size(); ++b) {
    for (int blocker : model.bottles[b].blockers) bits[b] |= std::uint64_t{1} << blocker;
  }
  return bits;
}

// The next kLookaheadTapes tapes played out with the line's timing left aside: the tray's
// bottles take what they can (fewest left first, as the tying rule), and a tape none takes
// gets a free bottle of its colour, or one dug out from under a single free bottle, while
// cells last. How far that gets, and with how many cells held at the end.
struct Outlook {
  int tapes = 0;
  int held = 0;
  bool operator>(const Outlook& o) const {
    return tapes != o.tapes ? tapes > o.tapes : held < o.held;
  }
};

Outlook PlayOut(const LevelModel& model, const std::vector<std::uint64_t>& blockers,
                const LevelSolver::TapSituation& board, int first) {
  const int cells = board.freeCells + static_cast<int>(board.held.size());
  thread_local std::vector<std::pair<int, int>> tray;  // colour, tapes left
  tray.clear();
  for (const auto& [bottle, left] : board.held)
    tray.push_back({model.bottles[static_cast<size_t>(bottle)].color, left});
  std::uint64_t taken = board.taken;
  auto isFree = [&](size_t b) { return !(taken >> b & 1) && (blockers[b] & ~taken) == 0; };
  auto take = [&](int b) {
    taken |= std::uint64_t{1} << b;
    const auto& bottle = model.bottles[static_cast<size_t>(b)];
    tray.push_back({bottle.color, bottle.capacity});
  };
  if (first >= 0) take(first);
  Outlook out;
  for (size_t t = static_cast<size_t>(board.head);
       t < model.tapes.size() && out.tapes < kLookaheadTapes; ++t) {
    const int color = model.tapes[t];
    auto taker = tray.end();
    for (auto it = tray.begin(); it != tray.end(); ++it) {
      if (it->first == color && (taker == tray.end() || it->second < taker->second)) taker = it;
    }
    if (taker == tray.end()) {
      int direct = -1, dig = -1;
      for (size_t b = 0; b < model.bottles.size() && direct < 0; ++b) {
        if (model.bottles[b].color != color || (taken >> b & 1)) continue;
        if (isFree(b)) {
          direct = static_cast<int>(b);
        } else if (dig < 0) {
          // One free bottle over it and nothing else.
          const std::uint64_t over = blockers[b] & ~taken;
          const int x = std::countr_zero(over);
          if ((over & (over - 1)) == 0 && isFree(static_cast<size_t>(x))) dig = x;
        }
      }
      const int need = direct >= 0 ? 1 : 2;
      if ((direct < 0 && dig < 0) || static_cast<int>(tray.size()) + need > cells) break;
      if (direct < 0) {
        take(dig);
        for (size_t b = 0; b < model.bottles.size(); ++b) {
          if (model.bottles[b].color == color && isFree(b)) {
            direct = static_cast<int>(b);
            break;
          }
        }
      }
      take(direct);
      taker = tray.end() - 1;
    }
    if (--taker->second == 0) tray.erase(taker);
    ++out.tapes;
  }
  out.held = static_cast<int>(tray.size());
  return out;
}

}  // namespace

int LookaheadPlayer(const LevelModel& model, const LevelSolver::TapSituation& board,
                    std::mt19937_64& random) {
  thread_local std::vector<int> best;
  best.clear();
  Outlook bestOutlook{-1, 0};
  const auto& blockers = BlockerBits(model);
  for (int b : board.free) {
    const Outlook o = PlayOut(model, blockers, board, b);
    if (o > bestOutlook) {
      best.clear();
      bestOutlook = o;
    }
    if (!(bestOutlook > o)) best.push_back(b);
  }
  // Waiting is worth it only when every tap now makes the outlook worse.
  if (board.canWait && PlayOut(model, blockers, board, -1) > bestOutlook) return -1;
  return AnyOf(best, random);
}

}  // namespace tools
