#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/LevelSolver.h"

namespace tools {

// Which booster use, at which moment, saves a line otherwise lost. The next-colour
// player's lost plays are looked at first, then random play's, up to `lines` of them. For
// each, the moment it is lost for good is found: of the moments the player may tap and
// those right after its taps, the first from which the solver proves no human-pace win is
// left (every later one is lost too, so halving finds it). Each booster is then tried
// there and at the moments after, up to `moments` of them, and last on the board just
// before the play ends (the tray full, the head waiting); it saves the line at the first
// moment where a human-pace win follows, whichever platform the magnet draws from.
struct BoosterRescueOptions {
  int plays = 200;  // sampled per player
  std::uint64_t seed = 1;
  int lines = 12;                  // lost plays looked at
  long long searchBudget = 10000;  // states, each search
  int moments = 8;                 // from the loss on, each booster is tried at this many moments
  float timeToSpare = 0.2f;
};

struct BoosterRescue {
  struct Save {
    int line = -1;            // which looked-at line, from 0
    int after = 0;            // moments after the line was lost for good (0: right then)
    bool lastMoment = false;  // the board's last state before the play ends
    float seconds = 0;        // when, from the first frame the level takes input
    int head = 0;             // the next tape to tie, from 0
    std::string headColour;
  };
  struct Use {
    Use(const char* name, const char* key, char letter) : name(name), key(key), letter(letter) {}
    const char* name;
    const char* key;        // in the JSON
    char letter;            // in the report cell
    bool possible = false;  // the level gives it something to do at all (a locked cell)
    int saves = 0;
    Save first;  // the first line it saves
  };
  int lost = 0;           // lost plays seen
  int lines = 0;          // of them looked at: lost for good at a proved moment
  int unproved = 0;       // looked at, but a search ran out of budget
  double meanLostAt = 0;  // the head tape when lost for good, over the lines
  Use magnet{"magnet", "magnet", 'M'}, reorder{"reorder", "reorder", 'R'},
      extraCell{"extra cell", "extraCell", 'C'};

  static BoosterRescue Find(const LevelModel& model, const BoosterRescueOptions& options = {});
  std::string Text() const;
  nlohmann::json Json() const;
  // A report cell: how many of the looked-at lines each booster saves, "M3 R5 C- /8"
  // (- where a booster has nothing to do), or "-" when no line was lost.
  std::string Cell() const;
};

}  // namespace tools
