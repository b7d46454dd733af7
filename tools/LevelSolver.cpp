/*
 * Plays a level model frame by frame and decides whether some order of taps wins it. Solve first
 * tries two cheap counting proofs of failure, then runs Search, a depth-first search that
 * remembers failed positions by key, under ever weaker rules. RunFrame holds the rules of a single
 * frame; the search, the replays in PlayFrom and the sampled plays in PlayOne build on it, so they
 * agree on timing. Prepare must set the budgets and start frame before a search, and SearchFrom
 * sets up the shared state that Search reads and writes.
 */
#include "tools/LevelSolver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <unordered_map>

#include "game/board/TyingRule.h"
#include "tools/BottlesOver.h"
#include "tools/LevelLimits.h"
#include "tools/SkillPlayers.h"

namespace tools {

namespace {

// A cell goes from free to incoming when a bottle is tapped, to waiting when it lands, to
// releasing when its last tape is tied, and back to free when the squeeze ends.
enum : std::uint8_t { kFree = 0, kIncoming = 1, kWaiting = 2, kReleasing = 3 };
enum : std::uint8_t { kPlaying = 0, kWon = 1, kLost = 2 };

// Whole frames a duration spans at the fixed step; the slack keeps 0.35 s from reading
// as 21.000001 frames.
int FramesOf(float seconds, float frame) {
  return std::max(0, static_cast<int>(std::ceil(seconds / frame - 1e-3)));
}

static_assert(LevelLimits::kBottles <= 64, "a state keeps the taken bottles in 64 bits");
static_assert(LevelLimits::kUsableCells <= LevelSolver::kMaxCells);
static_assert(LevelLimits::kCapacity <= INT8_MAX, "a cell counts the tapes left in 8 bits");
static_assert(LevelLimits::kTapes <= INT16_MAX, "a state counts the head in 16 bits");

}  // namespace

const char* VerdictName(SolveVerdict verdict) {
  switch (verdict) {
    case SolveVerdict::Winnable:
      return "winnable at human pace";
    case SolveVerdict::NoSpareTime:
      return "winnable, but without the spare time asked";
    case SolveVerdict::TimingCritical:
      return "winnable only faster than human pace";
    case SolveVerdict::Unwinnable:
      return "unwinnable";
    case SolveVerdict::Unknown:
      return "unknown";
  }
  return "unknown";
}

// Positions from which the search found no win, each with the frame it was reached at. The entries
// hold only for the Frames they were searched under, so a Seen is shared only between searches
// with the same rules.
struct LevelSolver::Seen {
  std::unordered_map<std::string, int> frames;
};

// Turns the blocker lists into bit masks in both directions. If bottle 2 waits for 0 and 1,
// _blockers[2] is binary 011 and both _blocks[0] and _blocks[1] have bit 2 set, so testing for
// open blockers takes one mask operation.
LevelSolver::LevelSolver(LevelModel model) : _model(std::move(model)) {
  const size_t n = _model.bottles.size();
  _blocks.assign(n, 0);
  _blockers.assign(n, 0);
  for (size_t b = 0; b < n; ++b) {
    for (int blocker : _model.bottles[b].blockers) {
      _blockers[b] |= std::uint64_t{1} << blocker;
      _blocks[static_cast<size_t>(blocker)] |= std::uint64_t{1} << b;
    }
  }
}

LevelSolver::Frames LevelSolver::MakeFrames(float reactionSeconds, float timeToSpare) const {
  const LevelTiming& t = _model.timing;
  Frames f;
  // A tween started in a frame's update has advanced once by that frame's end, so it
  // completes in frame start + n - 1; the squeeze starts from that completion.
  f.move = FramesOf(t.moveSeconds, t.frameSeconds) - 1;
  // With 0.35 s of flight and 0.2 s of squeeze this is 21 - 1 + 12 = 32 frames after the tying
  // frame.
  f.release =
      FramesOf(t.toBottleSeconds, t.frameSeconds) - 1 + FramesOf(t.squeezeSeconds, t.frameSeconds);
  f.reaction = FramesOf(reactionSeconds, t.frameSeconds);
  f.last = _lastFrame;
  if (_model.timeLimitSeconds >= 0) {
    f.limit =
        static_cast<int>(std::floor(_model.timeLimitSeconds * (1 - timeToSpare) / t.frameSeconds));
  }
  return f;
}

// The reaction to the first sight of the board counts from _shownFrame, so Prepare has to run
// before this for a new value to take effect.
LevelSolver::State LevelSolver::Start() const {
  State s;
  s.bottlesLeft = static_cast<std::int8_t>(_model.bottles.size());
  s.minSlack = static_cast<std::int8_t>(_model.cells);
  s.available = _model.cells > 0;
  s.base = _shownFrame;
  return s;
}

// Free means not taken yet and no blocker left untaken; a blocker stops counting as soon as it is
// tapped, not when it lands.
bool LevelSolver::Free(const State& s, int bottle) const {
  const std::uint64_t bit = std::uint64_t{1} << bottle;
  return !(s.taken & bit) && (_blockers[static_cast<size_t>(bottle)] & ~s.taken) == 0;
}

bool LevelSolver::CellAvailable(const State& s) const {
  for (int i = 0; i < _model.cells; ++i) {
    if (s.cells[i].status == kFree) return true;
  }
  return false;
}

// Tells whether the board can still change without a tap. Callers use false to stop waiting: with
// nothing in flight, no reorder and no head that moves, is taken or loses the game, further frames
// would look the same.
bool LevelSolver::EventPending(const State& s) const {
  for (int i = 0; i < _model.cells; ++i) {
    const Cell& c = s.cells[i];
    if (c.status == kIncoming || c.status == kReleasing) return true;
  }
  if (s.heldUntil >= 0) return true;
  if (s.head >= static_cast<int>(_model.tapes.size())) return false;
  if (!s.hasTape) return true;
  // With the head waiting, either a tray bottle takes it or a full tray loses.
  bool outOfRoom = false;
  return HeadTaker(s, outOfRoom) >= 0 || outOfRoom;
}

// Asks the game's own tying rule which cell takes the head tape and returns its index, or -1.
// Cells are offered in turn and the last one the rule accepts is the taker. outOfRoom can be true
// only when nobody takes the tape. The head must be a valid tape index, which callers make sure
// of.
int LevelSolver::HeadTaker(const State& s, bool& outOfRoom) const {
  const int color = _model.tapes[static_cast<size_t>(s.head)];
  game::TyingRule rule;
  int taker = -1, reserved = 0, occupied = 0;
  for (int i = 0; i < _model.cells; ++i) {
    const Cell& c = s.cells[i];
    const bool landed = c.status == kWaiting || c.status == kReleasing;
    const bool held = c.status == kIncoming || c.status == kWaiting;
    occupied += landed;
    reserved += held;
    const bool tapeColor =
        c.status != kFree && _model.bottles[static_cast<size_t>(c.bottle)].color == color;
    if (rule.Offer({landed, held, tapeColor, c.left, c.slot})) taker = i;
  }
  outOfRoom = taker < 0 && game::TyingRule::OutOfRoom(_model.cells, reserved, occupied);
  return taker;
}

// Plays frame s.frame and returns whether the tap was accepted. The order inside is part of the
// rules: time limit, tying the head, tap, line movement, then tween ends. Moving one step past
// another could shift taps and arrivals by a frame and break recorded schedules.
bool LevelSolver::RunFrame(State& s, int tap, const Frames& f, bool force) const {
  const int k = s.frame;
  const int n = _model.cells;
  // Counted up before any return, so s.frame names the next frame to play and the last one played
  // is s.frame - 1.
  s.frame = k + 1;
  if (s.result != kPlaying) return false;
  if (f.limit >= 0 && k >= f.limit) {
    s.result = kLost;
    return false;
  }
  // The player's tying step, then the tap, as the player's update runs them.
  if (s.hasTape) {
    bool outOfRoom = false;
    const int taker = HeadTaker(s, outOfRoom);
    if (taker >= 0) {
      Cell& c = s.cells[taker];
      ++s.head;
      s.hasTape = false;
      if (--c.left == 0) {
        c.status = kReleasing;
        c.until = k + f.release;
        // The slot number goes back at once, while the cell itself stays occupied until the
        // squeeze ends.
        s.freeSlots[s.freeSlotCount++] = c.slot;
        c.slot = -1;
      }
    } else if (outOfRoom) {
      s.result = kLost;
      return false;
    }
  }
  bool tapped = false;
  // A forced tap needs only an untaken bottle and ignores its blockers; the magnet uses that. A
  // free cell is required either way, or the tap is refused.
  if (tap >= 0 && (force ? !(s.taken >> tap & 1) : Free(s, tap))) {
    for (int i = 0; i < n; ++i) {
      Cell& c = s.cells[i];
      if (c.status != kFree) continue;
      c.status = kIncoming;
      c.bottle = static_cast<std::int8_t>(tap);
      c.left = static_cast<std::int8_t>(_model.bottles[static_cast<size_t>(tap)].capacity);
      c.until = k + f.move;
      // The slot freed last is reused first. With slots 0 and 1 handed out and 1 given back, the
      // next bottle gets 1; otherwise it would get 2.
      c.slot = s.freeSlotCount > 0 ? s.freeSlots[--s.freeSlotCount] : s.nextSlot++;
      s.taken |= std::uint64_t{1} << tap;
      s.base = k;
      tapped = true;
      break;
    }
  }
  // The line's own update, unless a reorder holds it.
  if (s.heldUntil < 0 && !s.hasTape && s.head < static_cast<int>(_model.tapes.size())) {
    // All tapes share one travel, so the head stands at its start distance plus travel. After one
    // is tied, the line moves on until the next has covered the gap. The step is cut at travelEnd,
    // which keeps a fast line from overshooting.
    const float a = _model.tapeDistances[static_cast<size_t>(s.head)] + s.travel;
    const float b = _model.timing.travelEnd;
    if (a > b || std::fabs(a - b) < 0.01f) {
      // Tying ran earlier in this frame, so a tape that arrives now is first offered in the next
      // one.
      s.hasTape = true;
    } else {
      s.travel += std::min(b, a + _model.timing.frameSeconds * _model.timing.lineSpeed) - a;
    }
  }
  // Tween completions: landings, the ends of squeezes and of a reorder, which offers its
  // new head at once.
  if (s.heldUntil >= 0 && s.heldUntil <= k) {
    s.heldUntil = -1;
    s.hasTape = s.head < static_cast<int>(_model.tapes.size());
  }
  int freeCells = 0;
  for (int i = 0; i < n; ++i) {
    Cell& c = s.cells[i];
    if (c.status == kIncoming && c.until <= k) {
      c.status = kWaiting;
    } else if (c.status == kReleasing && c.until <= k) {
      c = Cell{};
      if (--s.bottlesLeft == 0) s.result = kWon;
    }
    freeCells += c.status == kFree;
  }
  // When a full tray gets a free cell, the reaction time starts anew from the next frame, since no
  // tap was possible before.
  if (freeCells > 0 && !s.available) s.base = std::max(s.base, k + 1);
  s.available = freeCells > 0;
  s.minSlack = static_cast<std::int8_t>(std::min(static_cast<int>(s.minSlack), freeCells));
  // Margin raises this floor: dipping below it counts as a loss, so only lines that keep that many
  // cells free survive.
  if (s.result == kPlaying && freeCells < f.slackFloor) s.result = kLost;
  return tapped;
}

LevelSolver::Signature LevelSolver::SignatureOf(const State& s, int bottle) const {
  const auto& b = _model.bottles[static_cast<size_t>(bottle)];
  return {b.color, b.capacity, _blocks[static_cast<size_t>(bottle)] & ~s.taken};
}

std::vector<int> LevelSolver::Choices(const State& s) const {
  // Free bottles of one colour and capacity that hold back the same bottles lead to the
  // same game: one of them stands for all.
  std::vector<int> choices;
  std::vector<Signature> seen;
  for (int b = 0; b < static_cast<int>(_model.bottles.size()); ++b) {
    if (!Free(s, b)) continue;
    const Signature sig = SignatureOf(s, b);
    if (std::find(seen.begin(), seen.end(), sig) != seen.end()) continue;
    seen.push_back(sig);
    choices.push_back(b);
  }
  return choices;
}

// Builds the bytes under which Search remembers a position. Times are stored relative to the
// current frame, so the same board reached later has the same key: an end at 130 seen at frame 100
// and one at 230 seen at 200 both give 30. A new state field that affects later play has to be
// added here, or different positions would look alike.
std::string LevelSolver::Key(const State& s, const Frames& f) const {
  std::string key;
  key.reserve(32 + static_cast<size_t>(_model.cells) * 8);
  auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
  put(s.taken);
  put(s.head);
  put(s.hasTape);
  put(s.travel);
  put(s.nextSlot);
  const std::int32_t wait = std::max(0, s.base + f.reaction - s.frame);
  put(wait);
  const std::int32_t held = s.heldUntil < 0 ? -1 : s.heldUntil - s.frame;
  put(held);
  for (int i = 0; i < s.freeSlotCount; ++i) put(s.freeSlots[i]);
  key.push_back('|');
  for (int i = 0; i < _model.cells; ++i) {
    const Cell& c = s.cells[i];
    put(c.bottle);
    put(c.left);
    put(c.status);
    put(c.slot);
    const std::int32_t until = c.status == kFree || c.status == kWaiting ? 0 : c.until - s.frame;
    put(until);
  }
  return key;
}

// Looks for a win from s, keeping the taps so far in _path and copying them to _found on success.
// At each decision it first taps each distinct free bottle as early as the reaction allows, then
// tries waiting for the next change on the board. States are copied, so going back only means
// popping the path. False can also mean that a budget ran out, so callers read the flags too.
bool LevelSolver::Search(State s, const Frames& f, int depth) {
  // Frames without a possible tap are just played; only positions with a free bottle and a free
  // cell reach the branching below and count against the budget.
  for (;;) {
    if (s.result == kWon) {
      // A win that fails when landings or releases shift by a frame is not accepted, and the
      // search goes on with _fragile noting that one existed.
      if (Robust(_path)) {
        _found = _path;
        return true;
      }
      _fragile = true;
      return false;
    }
    if (s.result == kLost) return false;
    if (s.frame > f.last) {
      _outOfTime = true;
      return false;
    }
    if (CellAvailable(s)) {
      bool anyFree = false;
      for (int b = 0; b < static_cast<int>(_model.bottles.size()) && !anyFree; ++b)
        anyFree = Free(s, b);
      if (anyFree) break;
    }
    if (!EventPending(s)) return false;
    RunFrame(s, -1, f);
  }
  if (++_nodes > _budget) {
    _outOfBudget = true;
    return false;
  }
  std::string key = Key(s, f);
  auto it = _seen->frames.find(key);
  // Without a time limit, a position that failed once fails at any time. With one, arriving later
  // leaves less time: a failure stored at frame 100 rules out frame 120 but not frame 80.
  if (it != _seen->frames.end() && (f.limit < 0 || it->second <= s.frame)) return false;

  // With a last tap at frame 100 and a reaction of 18 frames, the next tap comes at frame 118 at
  // the earliest.
  const int at = std::max(s.frame, s.base + f.reaction);
  State ready = s;
  while (ready.frame < at && ready.result == kPlaying) RunFrame(ready, -1, f);
  if (ready.result == kPlaying) {
    for (int b : Choices(ready)) {
      State next = ready;
      if (!RunFrame(next, b, f)) continue;
      _path.push_back({at, b});
      if (Search(next, f, depth + 1)) return true;
      _path.pop_back();
      if (_outOfBudget) return false;
    }
  }
  // Or let the board move on to its next change and decide then.
  State waited = s;
  while (waited.result == kPlaying && EventPending(waited)) {
    if (waited.frame > f.last) {
      _outOfTime = true;
      break;
    }
    const State before = waited;
    RunFrame(waited, -1, f);
    bool changed = waited.head != before.head || waited.hasTape != before.hasTape ||
                   waited.result != before.result;
    for (int i = 0; i < _model.cells && !changed; ++i)
      changed = waited.cells[i].status != before.cells[i].status;
    if (changed) {
      // Waiting also costs a reaction: the next tap is timed from the change that was waited for.
      waited.base = std::max(waited.base, waited.frame);
      if (Search(waited, f, depth + 1)) return true;
      break;
    }
  }
  // A state cut short by the time budget is not known to fail.
  if (_outOfBudget || _outOfTime) return false;
  auto& stored = _seen->frames[key];
  stored = it == _seen->frames.end() ? s.frame : std::min(stored, s.frame);
  return false;
}

BoardView LevelSolver::View(const State& s) const {
  BoardView v;
  v.frame = s.frame - 1;
  v.travel = s.travel;
  v.tapesLeft = static_cast<int>(_model.tapes.size()) - s.head;
  v.headReady = s.hasTape;
  v.bottlesLeft = s.bottlesLeft;
  v.won = s.result == kWon;
  v.lost = s.result == kLost;
  v.bottles.resize(_model.bottles.size());
  for (size_t b = 0; b < v.bottles.size(); ++b) {
    BoardView::Bottle& bottle = v.bottles[b];
    bottle.taken = ((s.taken >> b) & 1) != 0;
    // A taken bottle in no cell has flown off full.
    bottle.gone = bottle.taken;
    bottle.tied = bottle.taken ? _model.bottles[b].capacity : 0;
  }
  for (int i = 0; i < _model.cells; ++i) {
    const Cell& c = s.cells[i];
    if (c.status == kFree) continue;
    BoardView::Bottle& bottle = v.bottles[static_cast<size_t>(c.bottle)];
    bottle.gone = false;
    bottle.landed = c.status == kWaiting || c.status == kReleasing;
    bottle.tied = _model.bottles[static_cast<size_t>(c.bottle)].capacity - c.left;
    v.reservedCells += c.status == kIncoming || c.status == kWaiting;
    v.occupiedCells += bottle.landed;
  }
  return v;
}

PlayOutcome LevelSolver::Play(const std::vector<SolverTap>& taps, int moveLag, int releaseLag,
                              const std::function<void(const BoardView&)>& afterFrame) const {
  return PlayFrom(Start(), taps, moveLag, releaseLag, afterFrame);
}

// Replays a tap list from a given state, with landings and releases shifted by the given number of
// frames. It stops at a win or loss, at a tap that cannot be made or is out of order, when the
// taps are used up and nothing is pending, or about 36000 frames after the last tap.
PlayOutcome LevelSolver::PlayFrom(State s, const std::vector<SolverTap>& taps, int moveLag,
                                  int releaseLag,
                                  const std::function<void(const BoardView&)>& afterFrame) const {
  Frames f = MakeFrames(_model.timing.reactionSeconds);
  f.move = std::max(0, f.move + moveLag);
  f.release = std::max(0, f.release + releaseLag);
  PlayOutcome out;
  size_t next = 0;
  const int last = taps.empty() ? s.frame : taps.back().frame;
  while (s.result == kPlaying && s.frame <= last + 60 * 600) {
    const bool tapHere = next < taps.size() && taps[next].frame == s.frame;
    const int bottle = tapHere ? taps[next].bottle : -1;
    const int frame = s.frame;
    const bool tapped = RunFrame(s, bottle, f);
    if (afterFrame) afterFrame(View(s));
    if (tapHere) {
      if (!tapped && s.result == kPlaying) {
        out.fault = "the tap on bottle " + std::to_string(bottle) + " at frame " +
                    std::to_string(frame) + " finds no free bottle or cell";
        break;
      }
      ++next;
    }
    if (next < taps.size() && taps[next].frame < s.frame) {
      out.fault = "taps out of order";
      break;
    }
    if (next >= taps.size() && !EventPending(s)) break;
  }
  out.won = s.result == kWon;
  out.lost = s.result == kLost;
  out.endFrame = s.frame - 1;
  out.minSlack = s.minSlack;
  return out;
}

// Replays from _origin, the state the search began at, because the path holds only taps made from
// there on. Every listed shift must still win.
bool LevelSolver::Robust(const std::vector<SolverTap>& taps) const {
  static constexpr int kLags[][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}};
  for (const auto& lag : kLags) {
    if (!PlayFrom(_origin, taps, lag[0], lag[1], {}).won) return false;
  }
  return true;
}

// Moves the clock over frames in which RunFrame would change nothing but the line's travel,
// stopping at the first frame where a limit, a cell or a reorder needs a real step. The result
// must match playing each frame, or sampled plays would drift from the search's timing.
void LevelSolver::SkipQuiet(State& s, int until, const Frames& f) const {
  if (s.result != kPlaying) return;
  int stop = until;
  if (f.limit >= 0) stop = std::min(stop, f.limit);
  for (int i = 0; i < _model.cells; ++i) {
    const Cell& c = s.cells[i];
    if (c.status == kIncoming || c.status == kReleasing) stop = std::min(stop, c.until);
  }
  if (s.heldUntil >= 0) stop = std::min(stop, s.heldUntil);
  if (s.frame >= stop) return;
  if (s.heldUntil >= 0) {
    s.frame = stop;
    return;
  }
  if (s.hasTape) {
    // A head no tray bottle takes waits until a cell changes.
    bool outOfRoom = false;
    if (HeadTaker(s, outOfRoom) < 0 && !outOfRoom) s.frame = stop;
    return;
  }
  if (s.head >= static_cast<int>(_model.tapes.size())) {
    s.frame = stop;
    return;
  }
  // The line moves by the same float steps RunFrame takes, up to the frame the head arrives.
  const float distance = _model.tapeDistances[static_cast<size_t>(s.head)];
  const float b = _model.timing.travelEnd;
  const float step = _model.timing.frameSeconds * _model.timing.lineSpeed;
  // Adding step by step matters: one multiplication could round differently and leave a travel
  // that frame-by-frame play does not reach.
  while (s.frame < stop) {
    const float a = distance + s.travel;
    if (a > b || std::fabs(a - b) < 0.01f) return;
    s.travel += std::min(b, a + step) - a;
    ++s.frame;
  }
}

WinRate LevelSolver::Sample(const TapPolicy& policy, int plays, std::uint64_t seed,
                            float timeToSpare) const {
  WinRate rate;
  if (plays <= 0) return rate;
  const Frames f = MakeFrames(_model.timing.reactionSeconds, timeToSpare);
  std::mt19937_64 random(seed);
  for (int p = 0; p < plays; ++p) {
    rate.wins += PlayOne(policy, random, f, nullptr);
    ++rate.plays;
  }
  return rate;
}

// Lets a policy play one game and returns whether it won. The policy is asked only when a bottle
// and a cell are free and the reaction time has passed. With a trace, the state is stored both
// before the policy's choice and after each tap.
bool LevelSolver::PlayOne(const TapPolicy& policy, std::mt19937_64& random, const Frames& f,
                          std::vector<State>* trace) const {
  TapSituation seen;
  seen.trayRoom.assign(_model.colors.size(), 0);
  State s = Start();
  while (s.result == kPlaying && s.frame <= f.last) {
    seen.free.clear();
    if (CellAvailable(s)) {
      for (int b = 0; b < static_cast<int>(_model.bottles.size()); ++b) {
        if (Free(s, b)) seen.free.push_back(b);
      }
    }
    if (seen.free.empty()) {
      if (!EventPending(s)) break;
      SkipQuiet(s, f.last + 1, f);
      if (s.frame <= f.last) RunFrame(s, -1, f);
      continue;
    }
    // Only taps free bottles and cells, and the board frees them, never takes them.
    const int at = std::max(s.frame, s.base + f.reaction);
    while (s.frame < at && s.result == kPlaying) {
      SkipQuiet(s, at, f);
      if (s.frame < at) RunFrame(s, -1, f);
    }
    if (s.result != kPlaying) break;
    std::fill(seen.trayRoom.begin(), seen.trayRoom.end(), 0);
    seen.freeCells = 0;
    seen.held.clear();
    for (int i = 0; i < _model.cells; ++i) {
      const Cell& c = s.cells[i];
      if (c.status == kFree) {
        ++seen.freeCells;
      } else {
        if (c.left > 0) seen.held.push_back({c.bottle, c.left});
        seen.trayRoom[static_cast<size_t>(_model.bottles[static_cast<size_t>(c.bottle)].color)] +=
            c.left;
      }
    }
    seen.head = s.head;
    seen.taken = s.taken;
    seen.canWait = EventPending(s);
    if (trace) trace->push_back(s);
    int pick = policy(_model, seen, random);
    if (pick < 0 && seen.canWait) {
      // Waits for the next change on the board, then looks again a reaction later.
      for (;;) {
        SkipQuiet(s, f.last + 1, f);
        if (s.frame > f.last) break;
        const State before = s;
        RunFrame(s, -1, f);
        bool changed = s.head != before.head || s.hasTape != before.hasTape ||
                       s.result != before.result || s.frame > f.last;
        for (int i = 0; i < _model.cells && !changed; ++i)
          changed = s.cells[i].status != before.cells[i].status;
        if (changed) break;
      }
      s.base = std::max(s.base, s.frame);
      continue;
    }
    // A policy that passes while nothing is pending would stall the game, so the first free bottle
    // is tapped instead.
    if (pick < 0) pick = seen.free.front();
    RunFrame(s, pick, f);
    if (trace) trace->push_back(s);
  }
  return s.result == kWon;
}

std::vector<LevelSolver::State> LevelSolver::Trace(const TapPolicy& policy, std::mt19937_64& random,
                                                   const SolveOptions& options, bool& won) {
  // Comes first because the play reads the start frame and the last allowed frame that this sets.
  Prepare(options);
  std::vector<State> trace;
  won = PlayOne(policy, random, MakeFrames(_model.timing.reactionSeconds, options.timeToSpare),
                &trace);
  return trace;
}

// Finds the frame at which the line has moved exactly this far, by repeating RunFrame's float
// steps; the exact comparison works only because the sums are the same. It returns -1 once the
// first tape arrives without a match.
int LevelSolver::FramesToTravel(const LevelModel& model, float travel) {
  if (model.tapes.empty()) return travel == 0 ? 0 : -1;
  float t = 0;
  const float b = model.timing.travelEnd;
  for (int frame = 0; frame < 100000; ++frame) {
    if (t == travel) return frame;
    const float a = model.tapeDistances.front() + t;
    if (a > b || std::fabs(a - b) < 0.01f) return -1;
    t += std::min(b, a + model.timing.frameSeconds * model.timing.lineSpeed) - a;
  }
  return -1;
}

// Proves a level lost by counting tapes alone and returns the first tape that cannot be placed, or
// -1 when it finds none, which is no proof of a win. A colour whose delivered count is no sum of
// its capacities must have a part-filled bottle in a cell: capacities 3 and 5 allow 0, 3, 5 and 8,
// so 4 tapes leave one open.
int LevelSolver::CountingBound(const LevelModel& model, std::string* why) {
  const size_t colors = model.colors.size();
  // Delivered counts that leave no bottle of the colour part-filled: the sums of its
  // bottles' capacities.
  std::vector<std::vector<bool>> sums(colors);
  std::vector<int> total(colors, 0);
  for (const auto& b : model.bottles) total[static_cast<size_t>(b.color)] += b.capacity;
  for (size_t c = 0; c < colors; ++c) {
    sums[c].assign(static_cast<size_t>(total[c]) + 1, false);
    sums[c][0] = true;
    for (const auto& b : model.bottles) {
      if (static_cast<size_t>(b.color) != c) continue;
      for (int v = total[c]; v >= b.capacity; --v)
        if (sums[c][static_cast<size_t>(v - b.capacity)]) sums[c][static_cast<size_t>(v)] = true;
    }
  }
  std::vector<int> delivered(colors, 0);
  for (size_t i = 0; i < model.tapes.size(); ++i) {
    const auto next = static_cast<size_t>(model.tapes[i]);
    int part = 0;
    bool nextHasOne = false;
    for (size_t c = 0; c < colors; ++c) {
      const auto d = static_cast<size_t>(delivered[c]);
      if (d < sums[c].size() && !sums[c][d]) {
        ++part;
        nextHasOne = nextHasOne || c == next;
      }
    }
    // With 2 cells, two part-filled colours and a tape of a third colour need 3 cells, so the tape
    // has nowhere to go.
    if (part + (nextHasOne ? 0 : 1) > model.cells) {
      if (why) {
        *why = "before tape " + std::to_string(i) + " (" + model.colors[next] + ") " +
               std::to_string(part) + " colour(s) hold a part-filled bottle, and " +
               (nextHasOne ? "" : "the tape needs one more, ") + "against " +
               std::to_string(model.cells) + " usable cell(s)";
      }
      return static_cast<int>(i);
    }
    ++delivered[next];
  }
  return -1;
}

// Proves a level lost by what must be in the tray at once. A bottle can take a tape only after
// those above it were tapped, and these still sit in cells unless the tapes so far could have
// filled them. The return value works as in CountingBound.
int LevelSolver::OccupancyBound(const LevelModel& model, std::string* why) {
  const size_t n = model.bottles.size();
  const size_t colors = model.colors.size();
  // Everything above a bottle, however deep: it is all taken before the bottle is free.
  std::vector<std::vector<int>> blockers;
  for (const auto& b : model.bottles) blockers.push_back(b.blockers);
  const std::vector<std::uint64_t> above = BottlesOver(blockers);
  // Per bottle, per colour: how many of the bottles above it have that colour.
  std::vector<std::vector<int>> aboveOf(n, std::vector<int>(colors, 0));
  for (size_t b = 0; b < n; ++b) {
    for (size_t x = 0; x < n; ++x) {
      if (above[b] >> x & 1) ++aboveOf[b][static_cast<size_t>(model.bottles[x].color)];
    }
  }
  std::vector<std::vector<int>> capacities(colors);
  for (const auto& b : model.bottles)
    capacities[static_cast<size_t>(b.color)].push_back(b.capacity);
  for (auto& c : capacities) std::sort(c.begin(), c.end());
  std::vector<int> delivered(colors, 0);
  for (size_t i = 0; i < model.tapes.size(); ++i) {
    const int color = model.tapes[i];
    // The most bottles of each colour the tapes so far could have filled and sent off.
    std::vector<int> gone(colors, 0);
    for (size_t c = 0; c < colors; ++c) {
      // Filling the smallest bottles first gives the highest possible count: capacities 2, 3 and 5
      // with 6 tapes delivered make 2 gone, as 2 + 3 fits and adding 5 does not.
      for (int sum = 0; gone[c] < static_cast<int>(capacities[c].size()); ++gone[c]) {
        sum += capacities[c][static_cast<size_t>(gone[c])];
        if (sum > delivered[c]) break;
      }
    }
    int fewest = -1;
    for (size_t b = 0; b < n; ++b) {
      // A bottle in a blocker loop is never free.
      if (model.bottles[b].color != color || (above[b] >> b & 1)) continue;
      int inTray = 1;
      // With three Red bottles above and at most one Red gone, two must still be in cells, so the
      // tray needs 1 + 2 = 3.
      for (size_t c = 0; c < colors; ++c) inTray += std::max(0, aboveOf[b][c] - gone[c]);
      if (fewest < 0 || inTray < fewest) fewest = inTray;
    }
    if (fewest < 0 || fewest > model.cells) {
      if (why) {
        const std::string name = model.colors[static_cast<size_t>(color)];
        *why = "before tape " + std::to_string(i) + " (" + name + ") " +
               (fewest < 0 ? "no " + name + " bottle can be freed"
                           : "every " + name + " bottle needs " + std::to_string(fewest) +
                                 " bottles in the tray at once (it and those above it the "
                                 "tapes so far cannot have filled), against " +
                                 std::to_string(model.cells) + " usable cell(s)");
      }
      return static_cast<int>(i);
    }
    ++delivered[static_cast<size_t>(color)];
  }
  return -1;
}

// Runs one search with fresh memory, counters and paths. _seen points at a local, so it is cleared
// before returning, and _origin goes back to the normal start for later replays.
bool LevelSolver::SearchFrom(const Frames& f, const State& from) {
  Seen seen;
  _seen = &seen;
  _nodes = 0;
  _outOfBudget = false;
  _outOfTime = false;
  _fragile = false;
  _path.clear();
  _found.clear();
  _origin = from;
  const bool won = Search(from, f, 0);
  _seen = nullptr;
  _origin = Start();
  return won;
}

void LevelSolver::Margin(SolveResult& r, const Frames& f) {
  // The best line's slack: raised one cell at a time while a line keeping that many exists.
  r.bestSlack = r.minSlack;
  for (Frames roomy = f; r.bestSlack + 1 < _model.cells; ++r.bestSlack) {
    roomy.slackFloor = r.bestSlack + 1;
    // If the found line dips to 1 free cell, this asks for a win that keeps at least 2, then 3,
    // until a search finds none.
    const bool won = SearchFrom(roomy, Start());
    r.states += _nodes;
    if (!won) break;
  }
  // Along the schedule, the taps where another distinct tap also keeps a win.
  Seen shared;
  _seen = &shared;
  State s = Start();
  int forgiving = 0;
  for (size_t i = 0; i < r.schedule.size(); ++i) {
    const SolverTap& tap = r.schedule[i];
    while (s.frame < tap.frame && s.result == kPlaying) RunFrame(s, -1, f);
    const Signature line = SignatureOf(s, tap.bottle);
    for (int b : Choices(s)) {
      if (SignatureOf(s, b) == line) continue;
      State next = s;
      if (!RunFrame(next, b, f)) continue;
      // The path needs the whole schedule up to here, because Robust replays it from the start of
      // the level.
      _path.assign(r.schedule.begin(), r.schedule.begin() + static_cast<std::ptrdiff_t>(i));
      _path.push_back({tap.frame, b});
      _nodes = 0;
      _outOfBudget = false;
      _outOfTime = false;
      const bool won = Search(next, f, static_cast<int>(i) + 1);
      r.states += _nodes;
      if (won) {
        ++forgiving;
        break;
      }
    }
    RunFrame(s, tap.bottle, f);
  }
  _seen = nullptr;
  r.forgivingShare = r.schedule.empty()
                         ? -1
                         : static_cast<double>(forgiving) / static_cast<double>(r.schedule.size());
}

SolveResult LevelSolver::Solve(const SolveOptions& options) {
  SolveResult result;
  if (CountingBound(_model, &result.reason) >= 0 || OccupancyBound(_model, &result.reason) >= 0) {
    result.verdict = SolveVerdict::Unwinnable;
    return result;
  }
  Prepare(options);
  // From the strongest claim down; a weaker verdict says the stronger ones are impossible, so
  // it stands only when their searches ended without a budget running out.
  struct Try {
    SolveVerdict verdict;
    Frames frames;
  };
  std::vector<Try> tries = {
      {SolveVerdict::Winnable, MakeFrames(_model.timing.reactionSeconds, options.timeToSpare)}};
  if (_model.timeLimitSeconds >= 0 && options.timeToSpare > 0)
    tries.push_back({SolveVerdict::NoSpareTime, MakeFrames(_model.timing.reactionSeconds)});
  tries.push_back({SolveVerdict::TimingCritical, MakeFrames(0)});
  result.verdict = SolveVerdict::Unwinnable;
  result.reason = "every tap order searched";
  bool fragile = false;
  for (const Try& t : tries) {
    const bool won = SearchFrom(t.frames, Start());
    result.states += _nodes;
    // A line that hangs on a single frame is no line for a person.
    fragile = fragile || _fragile;
    const bool quick = t.verdict == SolveVerdict::TimingCritical;
    // The timing-critical verdict also holds when a search met a win that hung on a single frame,
    // even if the fast search accepts none.
    if ((won && !quick) || (quick && (won || fragile))) {
      // A weaker verdict claims that the stronger ones fail. If an earlier search ran out of
      // budget that is not known, so the verdict stays Unknown and the weaker claim goes into the
      // reason.
      if (result.spent == SolveBudget::None) {
        result.verdict = t.verdict;
        result.reason.clear();
        if (!quick) {
          result.schedule = _found;
          const PlayOutcome play = Play(_found);
          result.winFrame = play.endFrame;
          result.minSlack = play.minSlack;
        }
      } else {
        result.reason = std::string("a weaker claim holds: ") + VerdictName(t.verdict);
      }
      break;
    }
    if (result.spent == SolveBudget::None && (_outOfBudget || _outOfTime)) {
      result.verdict = SolveVerdict::Unknown;
      result.reason.clear();
      result.spent = _outOfBudget ? SolveBudget::States : SolveBudget::GameTime;
      result.budgetSize =
          _outOfBudget ? options.nodeBudget : static_cast<long long>(options.gameSecondsBudget);
    }
  }
  _found.clear();
  if (options.figures && result.verdict == SolveVerdict::Winnable) Figures(result, options);
  return result;
}

void LevelSolver::Prepare(const SolveOptions& options) {
  _shownFrame = options.boardShownFrame;
  _budget = options.nodeBudget;
  _lastFrame = static_cast<int>(std::min<double>(
      INT32_MAX / 2, std::ceil(options.gameSecondsBudget / _model.timing.frameSeconds)));
  _origin = Start();
}

// Plays on without taps until nothing is pending or the last allowed frame is passed. It returns
// the last state in which the game is still running, so a win or loss ahead is not part of the
// result.
LevelSolver::State LevelSolver::Idle(const State& s) const {
  const Frames f = MakeFrames(_model.timing.reactionSeconds);
  State now = s;
  while (now.result == kPlaying && EventPending(now) && now.frame <= f.last) {
    State next = now;
    RunFrame(next, -1, f);
    if (next.result != kPlaying) break;
    now = next;
  }
  return now;
}

// Returns 1 for a win, 0 when the search ended without one and -1 when a budget ran out first,
// which settles nothing.
int LevelSolver::WinsFrom(const State& s, const SolveOptions& options) {
  Prepare(options);
  const bool won = SearchFrom(MakeFrames(_model.timing.reactionSeconds, options.timeToSpare), s);
  _found.clear();
  if (won) return 1;
  return _outOfBudget || _outOfTime ? -1 : 0;
}

// Lists the positions a booster can lead to, empty when it cannot be used. Each comes with its own
// model, since an extra cell or a new tape order is kept there, and the state has to be played
// with that model.
std::vector<LevelSolver::Boosted> LevelSolver::AfterBooster(Booster booster, const State& s) const {
  std::vector<Boosted> out;
  if (s.result != kPlaying) return out;
  const int tapes = static_cast<int>(_model.tapes.size());
  const int n = static_cast<int>(_model.bottles.size());
  const Frames f = MakeFrames(_model.timing.reactionSeconds);
  // The press is a tap of its own: the next one comes a reaction later.
  State pressed = s;
  pressed.base = s.frame;
  if (booster == Booster::ExtraCell) {
    if (_model.lockedCells == 0) return out;
    Boosted b{_model, pressed};
    ++b.model.cells;
    --b.model.lockedCells;
    b.state.cells[_model.cells] = Cell{};
    b.state.available = true;
    out.push_back(std::move(b));
    return out;
  }
  if (s.head >= tapes) return out;
  if (booster == Booster::Magnet) {
    if (!CellAvailable(s)) return out;
    const int color = _model.tapes[static_cast<size_t>(s.head)];
    int platforms = 0;
    for (const auto& b : _model.bottles) platforms = std::max(platforms, b.platform + 1);
    for (int p = 0; p < platforms; ++p) {
      int pick = -1;
      // Covered bottles of the head's colour are looked for first and free ones only if there are
      // none; each platform offers at most one.
      for (int covered = 1; covered >= 0 && pick < 0; --covered) {
        for (int b = 0; b < n && pick < 0; ++b) {
          const auto& bottle = _model.bottles[static_cast<size_t>(b)];
          if (bottle.platform == p && bottle.color == color && !(s.taken >> b & 1) &&
              Free(s, b) != (covered == 1))
            pick = b;
        }
      }
      if (pick < 0) continue;
      Boosted b{_model, pressed};
      RunFrame(b.state, pick, f, true);
      out.push_back(std::move(b));
    }
    return out;
  }
  // What the tray's bottles and then each platform's free bottles still take.
  std::vector<std::pair<int, int>> wanted;
  for (int i = 0; i < _model.cells; ++i) {
    const Cell& c = s.cells[i];
    if (c.status == kWaiting && c.left > 0)
      wanted.push_back({_model.bottles[static_cast<size_t>(c.bottle)].color, c.left});
  }
  int platforms = 0;
  for (const auto& b : _model.bottles) platforms = std::max(platforms, b.platform + 1);
  for (int p = 0; p < platforms; ++p) {
    std::vector<std::pair<int, int>> free;
    for (int b = 0; b < n; ++b) {
      const auto& bottle = _model.bottles[static_cast<size_t>(b)];
      if (bottle.platform == p && Free(s, b)) free.push_back({bottle.color, bottle.capacity});
    }
    std::stable_sort(free.begin(), free.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    wanted.insert(wanted.end(), free.begin(), free.end());
  }
  // The line's runs from the head, each wanted entry pulling the next run of its colour,
  // cut to its amount, into its place; nothing moves when one finds no run.
  std::vector<std::vector<int>> runs;
  for (int t = s.head; t < tapes; ++t) {
    const int c = _model.tapes[static_cast<size_t>(t)];
    if (runs.empty() || runs.back().front() != c) runs.emplace_back();
    runs.back().push_back(c);
  }
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (i >= runs.size()) return out;
    const auto [color, amount] = wanted[i];
    size_t a = i;
    while (a < runs.size() && (runs[a].empty() || runs[a].front() != color)) ++a;
    if (a == runs.size()) return out;
    const auto needed = static_cast<size_t>(std::max(amount, 0));
    // A run longer than wanted is split: 5 Red tapes for a bottle that needs 3 become a run of 3
    // and a run of 2 right behind it.
    if (runs[a].size() > needed) {
      std::vector<int> rest(runs[a].begin() + static_cast<std::ptrdiff_t>(needed), runs[a].end());
      runs[a].resize(needed);
      runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(a) + 1, std::move(rest));
    }
    if (a != i) std::swap(runs[i], runs[a]);
  }
  std::vector<int> line;
  for (const auto& run : runs) line.insert(line.end(), run.begin(), run.end());
  // Each tape out of place swaps with the one that belongs there, one swap an interval
  // after the other.
  std::vector<int> now(_model.tapes.begin() + s.head, _model.tapes.end());
  int swaps = 0;
  for (size_t j = 0; j < line.size(); ++j) {
    if (now[j] == line[j]) continue;
    size_t m = j + 1;
    while (now[m] != line[j]) ++m;
    // The target line is a rearrangement of the same tapes, so the scan for a match further on
    // finds one before the end.
    std::swap(now[j], now[m]);
    ++swaps;
  }
  if (swaps == 0) return out;
  const LevelTiming& t = _model.timing;
  // Three swaps at an interval of 0.1 s and a duration of 0.3 s take 0.1 * 2 + 0.3 = 0.5 s.
  const float seconds = t.reorderInterval * static_cast<float>(swaps - 1) + t.reorderSeconds;
  Boosted b{_model, pressed};
  std::copy(line.begin(), line.end(), b.model.tapes.begin() + s.head);
  b.state.hasTape = false;
  b.state.heldUntil = s.frame + std::max(0, FramesOf(seconds, t.frameSeconds) - 1);
  out.push_back(std::move(b));
  return out;
}

void LevelSolver::Figures(SolveResult& result, const SolveOptions& options) {
  const Frames f = MakeFrames(_model.timing.reactionSeconds, options.timeToSpare);
  // Each distinct first tap on its own, sharing what is known to fail.
  State s = Start();
  const int at = std::max(s.frame, s.base + f.reaction);
  while (s.frame < at) RunFrame(s, -1, f);
  const auto firsts = Choices(s);
  result.firstTaps = static_cast<int>(firsts.size());
  result.winningFirstTaps = 0;
  Seen shared;
  _seen = &shared;
  for (int b : firsts) {
    State next = s;
    if (!RunFrame(next, b, f)) continue;
    _path = {{at, b}};
    // Each first tap gets the full budget anew. One whose search runs out is not counted as
    // winning, so the number is a lower bound.
    _nodes = 0;
    _outOfBudget = false;
    _outOfTime = false;
    if (Search(next, f, 1)) ++result.winningFirstTaps;
    result.states += _nodes;
  }
  _seen = nullptr;
  const long long budget = _budget;
  // Margin runs many searches, so each is held to the margin budget if that is smaller; the old
  // value is put back afterwards.
  _budget = std::min(options.nodeBudget, options.marginBudget);
  Margin(result, f);
  _budget = budget;
  result.randomWins = Sample(RandomPlayer, options.plays, options.seed, options.timeToSpare);
  if (options.players) {
    result.nextColourWins =
        Sample(NextColourPlayer, options.plays, options.seed, options.timeToSpare);
    result.lookaheadWins =
        Sample(LookaheadPlayer, options.plays, options.seed, options.timeToSpare);
  }
}

}  // namespace tools
