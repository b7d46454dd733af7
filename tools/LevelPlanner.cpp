/*
 * Reads a plan of level slots and, for a slot, picks the generated candidate whose measured
 * difficulty lies nearest a target. PickSlot takes each candidate through generation,
 * WithTimeLimit, a full solve and the difficulty figure. WithTimeLimit has to come before that
 * solve, since the limit it writes is part of what is solved. Candidates that fail are passed
 * over, and it is an error only when none is left.
 */
#include "tools/LevelPlanner.h"

#include <cmath>

#include "tools/JsonFile.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelDifficulty.h"
#include "tools/LevelGenerator.h"
#include "tools/ObjectReader.h"
#include "tools/SolveRun.h"

namespace tools {

using nlohmann::json;

namespace {
// A candidate's seed is the parameters' seed times this plus its number, so two slots'
// candidates never share a seed (the generator counts its attempts on from seed x 1000).
constexpr int kMaxCandidates = 8;
constexpr int kMaxSlots = 1000;
}  // namespace

LevelPlanner::Plan LevelPlanner::Read(const std::filesystem::path& file) {
  const json plan = JsonFile::Read(file);
  ObjectReader r(plan, file.string(), "", {"candidates", "slots"});
  Plan out;
  out.candidates = r.Int("candidates", out.candidates, 1, false, kMaxCandidates);
  const json& slots = r.List("slots", true, kMaxSlots);
  for (size_t i = 0; i < slots.size(); ++i) {
    const std::string at = r.At("slots") + "/" + std::to_string(i);
    ObjectReader s(slots[i], file.string(), at, {"name", "target", "candidates"});
    Slot slot;
    slot.name = s.String("name", "", true);
    slot.target = s.FloatIn("target", 0, 0, 100);
    slot.candidates = s.Int("candidates", out.candidates, 1, false, kMaxCandidates);
    for (const Slot& other : out.slots) {
      if (other.name == slot.name)
        s.Fail(s.At("name"), "slot \"" + slot.name + "\" is planned twice");
    }
    out.slots.push_back(slot);
  }
  return out;
}

json LevelPlanner::WithTimeLimit(json level, const std::string& file, int regularNumber,
                                 engine::AssetStore& assets) {
  if (level["level"].value("loseCondition", "") != "Time") return level;
  LevelModel untimed = SolveRun::ModelOf(level, file, assets);
  // A limit already in the level would cut the search short, so it is lifted to find how long a
  // win takes by itself.
  untimed.timeLimitSeconds = -1;
  SolveOptions quick;
  quick.figures = false;
  const SolveResult line = LevelSolver(untimed).Solve(quick);
  if (line.verdict != SolveVerdict::Winnable)
    throw LevelAuthoringError::At(file, "/level", "not winnable at human pace without a limit");
  // A win at frame 1800 with steps of 1/60 s passes 30 s to the rule.
  level["level"]["timerSeconds"] = LevelGenerator::TimeLimitFor(
      static_cast<float>(line.winFrame) * untimed.timing.frameSeconds, regularNumber);
  level["level"]["loseConditionReachable"] = true;
  return level;
}

LevelPlanner::Picked LevelPlanner::PickSlot(const json& params, const std::string& file,
                                            double target, int candidates, int regularNumber,
                                            engine::AssetStore& assets) {
  Picked best;
  std::string lastFault;
  // Seed 7 gives candidates with seeds 56, 57 and so on, up to 63 when the count keeps to the cap
  // of 8.
  const long long base = params.value("seed", 0LL) * kMaxCandidates;
  for (int k = 0; k < candidates; ++k) {
    json asked = params;
    asked["seed"] = base + k;
    try {
      json level = WithTimeLimit(LevelGenerator::Generate(asked, file, assets).level, file,
                                 regularNumber, assets);
      LevelSolver solver(SolveRun::ModelOf(level, file, assets));
      const SolveResult result = solver.Solve();
      if (result.verdict != SolveVerdict::Winnable) continue;
      const double d = LevelDifficulty(solver.Model(), result);
      ++best.measured;
      // Strictly nearer wins, so of two equally distant candidates the earlier stays: with target
      // 50, a 45 found first is kept over a later 55.
      if (best.candidate < 0 || std::abs(d - target) < std::abs(best.difficulty - target)) {
        best.level = std::move(level);
        best.difficulty = d;
        best.candidate = k;
      }
    } catch (const LevelAuthoringError& e) {
      // One failed candidate does not end the slot; the last fault is kept for the message when
      // none succeeds.
      lastFault = e.what();
    }
  }
  if (best.candidate < 0) {
    throw LevelAuthoringError::At(file, "",
                                  "no candidate of " + std::to_string(candidates) + " was made" +
                                      (lastFault.empty() ? "" : ": " + lastFault));
  }
  return best;
}

}  // namespace tools
