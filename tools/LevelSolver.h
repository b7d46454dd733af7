#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/LevelModel.h"
#include "tools/WinRate.h"

namespace tools {

// One tap of a schedule: the bottle (index into the model's bottles) and the frame,
// counted from the first frame the level takes input.
struct SolverTap {
  int frame = 0;
  int bottle = 0;
  bool operator==(const SolverTap&) const = default;
};

enum class SolveVerdict {
  Winnable,        // at human pace with the spare time asked, with a schedule
  NoSpareTime,     // at human pace within the limit, but not with the time to spare
  TimingCritical,  // only by tapping faster than a person can
  Unwinnable,      // proved: not within the limit at any pace
  Unknown,         // a budget ran out first (SolveResult::spent says which)
};
const char* VerdictName(SolveVerdict verdict);

// What stopped a search before it had an answer.
enum class SolveBudget {
  None,
  States,    // SolveOptions::nodeBudget states searched
  GameTime,  // a play ran SolveOptions::gameSecondsBudget of game time without ending
};

struct SolveOptions {
  long long nodeBudget = 400000;
  // Each of the margin's searches (a roomier line, another winning tap) stops after this many
  // states: the margin is then what was found within it.
  long long marginBudget = 20000;
  // No play is followed past this much game time: a line that long is no level.
  int gameSecondsBudget = 3600;
  // Plays of each sampled player (random, next colour, lookahead), all from one seed.
  int plays = 2000;
  std::uint64_t seed = 1;
  bool figures = true;  // first taps that win, the margin, random tap orders
  bool players = true;  // with figures: the next-colour and lookahead players too
  // A timed level counts as won only this share of its time before the limit.
  float timeToSpare = 0.2f;
  // The frame the board is on screen from; the first tap comes a reaction time later.
  int boardShownFrame = 0;
};

struct SolveResult {
  SolveVerdict verdict = SolveVerdict::Unknown;
  std::vector<SolverTap> schedule;
  int winFrame = -1;
  long long states = 0;
  int firstTaps = 0;          // distinct first taps
  int winningFirstTaps = -1;  // of those, how many still win (-1: not counted)
  int minSlack = -1;          // fewest free usable cells along the schedule
  // The margin: the most free cells the tightest moment of a winning line can keep (as far
  // as the state budget shows), and the share of the schedule's taps where another
  // distinct tap keeps a win too.
  int bestSlack = -1;
  double forgivingShare = -1;
  // Plays at human pace that win, by player; plays 0 when not sampled.
  WinRate randomWins, nextColourWins, lookaheadWins;
  std::string reason;                     // how an unwinnable verdict was proved
  SolveBudget spent = SolveBudget::None;  // for an unknown verdict, the budget that ran out
  long long budgetSize = 0;               // its size: states, or seconds of game time
};

struct PlayOutcome {
  bool won = false;
  bool lost = false;
  int endFrame = -1;
  int minSlack = 0;
  std::string fault;  // a tap that could not be made
};

// The board after one frame of a play, in terms a live game reads in too.
struct BoardView {
  struct Bottle {
    bool taken = false;   // tapped off its platform
    bool landed = false;  // in its cell, waiting for tapes or squeezing full
    int tied = 0;         // tapes tied to it
    bool gone = false;    // its last squeeze is over and its cell free
  };
  int frame = 0;
  float travel = 0;        // how far the line has moved
  int tapesLeft = 0;       // on the line, a waiting head included
  bool headReady = false;  // the head waits at the end of the line
  int reservedCells = 0;
  int occupiedCells = 0;
  int bottlesLeft = 0;
  bool won = false;
  bool lost = false;
  std::vector<Bottle> bottles;  // in the model's order
};

// Exact search over the game's rules, frame by frame as the game runs them: taps into the
// first free usable cell, the head tape tied and the level lost as the game's tying rule
// decides, full bottles freeing their cell when their squeeze ends.
class LevelSolver {
 public:
  explicit LevelSolver(LevelModel model);

  SolveResult Solve(const SolveOptions& options = {});
  // Plays a schedule through the model. The lags shift when bottles arrive and cells free,
  // in frames, to show a schedule does not hang on one frame; `afterFrame` sees the board
  // at the end of every frame played.
  PlayOutcome Play(const std::vector<SolverTap>& taps, int moveLag = 0, int releaseLag = 0,
                   const std::function<void(const BoardView&)>& afterFrame = {}) const;
  // The first tape at which counting alone shows the tray is too small, or -1: before that
  // tape, every colour whose delivered count is no sum of its bottles' capacities holds a
  // part-filled bottle in the tray, and the tape's own colour needs one too.
  static int CountingBound(const LevelModel& model, std::string* why = nullptr);
  // The same for the bottles a tape's taker needs taken: it and everything above it sit in
  // the tray when the tape ties, less those that tapes delivered before could have filled.
  static int OccupancyBound(const LevelModel& model, std::string* why = nullptr);

  // What a sampled player sees when it may tap.
  struct TapSituation {
    std::vector<int> free;      // free bottles, in the model's order
    std::vector<int> trayRoom;  // per colour: tapes the tray's bottles can still take
    // The tray's bottles that still take tapes, and how many each, by cell.
    std::vector<std::pair<int, int>> held;
    std::uint64_t taken = 0;  // a bit per bottle tapped off its platform
    int head = 0;             // the next tape to tie
    int freeCells = 0;
    bool canWait = false;  // the board changes without a tap
  };
  // Picks a bottle of `free`, or -1 to wait for the board to change (only when it can).
  using TapPolicy =
      std::function<int(const LevelModel&, const TapSituation&, std::mt19937_64& random)>;
  // Plays at human pace, each tap as soon as a person can, the policy choosing.
  WinRate Sample(const TapPolicy& policy, int plays, std::uint64_t seed, float timeToSpare) const;

  // How many frames the line runs from the start before it has travelled `travel` (as the
  // game's own float sum), or -1: lines a live game up with the model's frames.
  static int FramesToTravel(const LevelModel& model, float travel);

  const LevelModel& Model() const { return _model; }

  struct Cell {
    std::int8_t bottle = -1;
    std::int8_t left = 0;
    std::uint8_t status = 0;
    std::int8_t slot = -1;
    std::int32_t until = 0;
  };
  static constexpr int kMaxCells = 16;
  struct State {
    std::uint64_t taken = 0;
    std::int32_t frame = 0;  // the next frame to run
    std::int32_t base = 0;   // a tap's reaction time counts from here
    std::int16_t head = 0;
    bool hasTape = false;
    bool available = true;
    std::int8_t bottlesLeft = 0;
    std::int8_t nextSlot = 0;
    std::int8_t freeSlotCount = 0;
    std::uint8_t result = 0;  // 0 playing, 1 won, 2 lost
    std::int8_t minSlack = 0;
    float travel = 0;
    std::int32_t heldUntil = -1;  // the reorder booster holds the line until this frame
    std::int8_t freeSlots[kMaxCells] = {};
    Cell cells[kMaxCells];
  };

  // The states of one play at human pace where the policy may tap, each followed by the
  // state right after its tap, in order; `won` says how the play ended.
  std::vector<State> Trace(const TapPolicy& policy, std::mt19937_64& random,
                           const SolveOptions& options, bool& won);
  // The board left alone from `s`: its last state before it is lost, or before it waits
  // for a tap.
  State Idle(const State& s) const;
  // Whether a human-pace win is left from `s` with the time to spare asked: 1 yes, 0 proved
  // not, -1 the budget ran out first.
  int WinsFrom(const State& s, const SolveOptions& options);

  // The boosters as the game runs them, used at the start of `s`'s frame. The magnet brings
  // a bottle of the head tape's colour into the first free cell, a covered one before a
  // free one, from a platform the game draws (so one outcome per platform that has one);
  // the reorder brings to the front of the line runs cut to what the tray's bottles (in
  // cell order) and then each platform's free bottles (fewest tapes first, in board order)
  // still take, holds the line while the tapes swap and then offers the new head at once;
  // the extra cell unlocks a locked cell. None when the booster has nothing to do.
  enum class Booster { Magnet, Reorder, ExtraCell };
  struct Boosted {
    LevelModel model;  // the reorder changes the line, the extra cell the cells
    State state;
  };
  std::vector<Boosted> AfterBooster(Booster booster, const State& s) const;
  struct Frames {
    int move = 0, release = 0, reaction = 0, limit = -1;
    int last = 0;        // no play is followed past this frame
    int slackFloor = 0;  // a frame ending with fewer free cells loses
  };

 private:
  State Start() const;
  bool Free(const State& s, int bottle) const;
  bool CellAvailable(const State& s) const;
  bool EventPending(const State& s) const;
  BoardView View(const State& s) const;
  // The cell whose bottle takes the head tape, or -1; `outOfRoom` then says whether that
  // loses the level. The game's own tying rule decides both.
  int HeadTaker(const State& s, bool& outOfRoom) const;
  // One frame in the game's order: tying, the tap, the line, the tweens' completions.
  // `force` takes the bottle even when covered (the magnet).
  bool RunFrame(State& s, int tap, const Frames& f, bool force = false) const;
  // Runs the frames before `until` in which only the line moves or nothing does, as
  // RunFrame without a tap would, and stops at the first frame where more can happen.
  void SkipQuiet(State& s, int until, const Frames& f) const;
  bool Search(State s, const Frames& f, int depth);
  // Free bottles with one signature lead to the same game.
  using Signature = std::tuple<int, int, std::uint64_t>;  // colour, capacity, bottles held back
  Signature SignatureOf(const State& s, int bottle) const;
  std::vector<int> Choices(const State& s) const;
  std::string Key(const State& s, const Frames& f) const;
  // One search from `from`; false with the budget flags saying why when it finds none.
  bool SearchFrom(const Frames& f, const State& from);
  bool Robust(const std::vector<SolverTap>& taps) const;
  PlayOutcome PlayFrom(State s, const std::vector<SolverTap>& taps, int moveLag, int releaseLag,
                       const std::function<void(const BoardView&)>& afterFrame) const;
  // One sampled play; `trace` gets the states where the policy may tap.
  bool PlayOne(const TapPolicy& policy, std::mt19937_64& random, const Frames& f,
               std::vector<State>* trace) const;
  void Prepare(const SolveOptions& options);
  void Figures(SolveResult& result, const SolveOptions& options);
  void Margin(SolveResult& result, const Frames& f);
  Frames MakeFrames(float reactionSeconds, float timeToSpare = 0) const;

  LevelModel _model;
  std::vector<std::uint64_t> _blocks;  // per bottle: the bottles it blocks
  std::vector<std::uint64_t> _blockers;
  long long _budget = 0;
  int _lastFrame = 0;
  long long _nodes = 0;
  bool _outOfBudget = false;
  bool _outOfTime = false;
  std::vector<SolverTap> _path;
  std::vector<SolverTap> _found;
  bool _fragile = false;
  int _shownFrame = 0;  // a win was found that hangs on a single frame
  State _origin;        // where the search's path of taps starts
  struct Seen;
  Seen* _seen = nullptr;
};

}  // namespace tools
