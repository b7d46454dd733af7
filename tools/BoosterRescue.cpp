/*
 * Samples losing plays of a level and works out which boosters could still have turned them into
 * wins. Find traces plays with the solver, narrows each loss to the first state proved lost, and
 * tries every booster from there on; Text, Json and Cell only present the totals it gathered. The
 * solver's three answers matter throughout: 1 is a proved win, 0 a proved loss, and a negative
 * value a search that ran out of budget. The last is never taken as proof of either.
 */
#include "tools/BoosterRescue.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "tools/SkillPlayers.h"

namespace tools {

namespace {

using Booster = LevelSolver::Booster;

// Whether a human-pace win follows the booster's use at `s`, whatever the game draws.
bool Saves(const LevelSolver& solver, Booster booster, const LevelSolver::State& s,
           const SolveOptions& search) {
  // Each possible draw comes with its own model, since the booster may change the level itself, so
  // each needs a solver of its own.
  const auto outcomes = solver.AfterBooster(booster, s);
  // Without this test a booster with no outcome would pass the loop below unchallenged and count
  // as a save.
  if (outcomes.empty()) return false;
  for (const auto& o : outcomes) {
    LevelSolver after(o.model);
    // One draw without a proved win is enough to refuse the save, and a search out of budget
    // counts as no win.
    if (after.WinsFrom(o.state, search) != 1) return false;
  }
  return true;
}

std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(s));
  return text;
}

}  // namespace

BoosterRescue BoosterRescue::Find(const LevelModel& model, const BoosterRescueOptions& options) {
  BoosterRescue r;
  r.magnet.possible = r.reorder.possible = !model.tapes.empty();
  r.extraCell.possible = model.lockedCells > 0;
  LevelSolver solver(model);
  SolveOptions search;
  search.nodeBudget = options.searchBudget;
  search.timeToSpare = options.timeToSpare;
  double lostAt = 0;
  for (const auto& policy :
       {LevelSolver::TapPolicy(NextColourPlayer), LevelSolver::TapPolicy(RandomPlayer)}) {
    // Seeding again for each player makes its plays independent of how many numbers the one before
    // it drew, and a run repeatable.
    std::mt19937_64 random(options.seed);
    // Unproved plays use up the quota too, which bounds the searching: with 12 lines allowed, 9
    // proved and 3 unproved end the sampling for both players.
    for (int p = 0; p < options.plays && r.lines + r.unproved < options.lines; ++p) {
      bool won = false;
      const auto trace = solver.Trace(policy, random, search, won);
      if (won || trace.empty()) continue;
      ++r.lost;
      // Lost for good at the last moment, or the loss came after it: nothing to find.
      const int end = solver.WinsFrom(trace.back(), search);
      // A 1 here means the last traced state could still be won, so the play is passed over; only
      // a negative answer is counted as unproved.
      if (end != 0) {
        r.unproved += end < 0;
        continue;
      }
      // Once lost, lost from every later state: the first such state, by halves. A search
      // that ran out counts as not lost, so the moment found is proved lost.
      int alive = -1, dead = static_cast<int>(trace.size()) - 1;
      // `dead` is always a state proved lost and `alive` one not proved lost, or -1 before the
      // first. With 8 states and the loss at 5, the middles 3, 5 and 4 leave `alive` at 4 and
      // `dead` at 5.
      while (dead - alive > 1) {
        const int mid = (alive + dead) / 2;
        (solver.WinsFrom(trace[static_cast<size_t>(mid)], search) == 0 ? dead : alive) = mid;
      }
      const auto& at = trace[static_cast<size_t>(dead)];
      lostAt += at.head;
      // The moments to try: from the loss on, and the last one before the play ends.
      std::vector<LevelSolver::State> moments;
      for (int k = dead;
           k < static_cast<int>(trace.size()) && static_cast<int>(moments.size()) < options.moments;
           ++k)
        moments.push_back(trace[static_cast<size_t>(k)]);
      // This extra moment is added beyond the limit of `options.moments`, so its index is always
      // the last one, which `lastMoment` relies on below.
      moments.push_back(solver.Idle(trace.back()));
      for (Use* use : {&r.magnet, &r.reorder, &r.extraCell}) {
        const Booster booster = use == &r.magnet    ? Booster::Magnet
                                : use == &r.reorder ? Booster::Reorder
                                                    : Booster::ExtraCell;
        size_t saved = 0;
        while (saved < moments.size() && !Saves(solver, booster, moments[saved], search)) ++saved;
        if (saved == moments.size()) continue;
        ++use->saves;
        // A `line` of -1 marks a save not yet filled in; later saves only raise the count.
        if (use->first.line >= 0) continue;
        const auto& when = moments[saved];
        // The values follow the order of the fields in Save, so both must change together.
        // `r.lines` is raised only after the boosters are tried, so it is still this line's index
        // from 0. A head past the last tape has no colour.
        use->first = {
            r.lines,
            static_cast<int>(saved),
            saved + 1 == moments.size(),
            static_cast<float>(when.frame) * model.timing.frameSeconds,
            when.head,
            when.head < static_cast<int>(model.tapes.size())
                ? model.colors[static_cast<size_t>(model.tapes[static_cast<size_t>(when.head)])]
                : ""};
      }
      ++r.lines;
    }
  }
  // Proved lines alone feed the mean: losses at tapes 4, 6 and 11 give 7.0.
  if (r.lines > 0) r.meanLostAt = lostAt / r.lines;
  return r;
}

std::string BoosterRescue::Text() const {
  if (lost == 0) return "  boosters: no sampled play lost, nothing to save\n";
  std::string text = "  boosters: " + std::to_string(lines) + " of " + std::to_string(lost) +
                     " lost plays looked at";
  if (lines > 0) {
    char mean[32];
    std::snprintf(mean, sizeof mean, "%.1f", meanLostAt);
    text += std::string(" (lost for good at tape ") + mean + " on average)";
  }
  if (unproved > 0) text += ", " + std::to_string(unproved) + " more past the search budget";
  text += "\n";
  for (const Use* use : {&magnet, &reorder, &extraCell}) {
    text += std::string("    ") + use->name + ": ";
    if (!use->possible) {
      text += "nothing to do on this level\n";
      continue;
    }
    text += "saves " + std::to_string(use->saves) + " of " + std::to_string(lines);
    if (use->first.line >= 0) {
      // The first case wins over the second, so a save with `after` 0 reads "as soon as it is
      // lost" even at the last moment.
      text += " (first: line " + std::to_string(use->first.line) + ", used " +
              (use->first.after == 0 ? std::string("as soon as it is lost")
               : use->first.lastMoment
                   ? std::string("just before the play ends")
                   : std::to_string(use->first.after) + " moment(s) after it is lost") +
              ", at " + Seconds(use->first.seconds) + " with tape " +
              std::to_string(use->first.head) +
              (use->first.headColour.empty() ? "" : " (" + use->first.headColour + ")") + " next)";
    }
    text += "\n";
  }
  return text;
}

nlohmann::json BoosterRescue::Json() const {
  nlohmann::json out = {
      {"lost", lost}, {"lines", lines}, {"unproved", unproved}, {"meanLostAt", meanLostAt}};
  for (const Use* use : {&magnet, &reorder, &extraCell}) {
    nlohmann::json u = {{"possible", use->possible}, {"saves", use->saves}};
    // A booster that saved nothing has no "first" entry, so a reader of the JSON must allow for
    // its absence.
    if (use->first.line >= 0) {
      u["first"] = {{"line", use->first.line},
                    {"after", use->first.after},
                    {"lastMoment", use->first.lastMoment},
                    {"seconds", use->first.seconds},
                    {"head", use->first.head},
                    {"headColour", use->first.headColour}};
    }
    out[use->key] = u;
  }
  return out;
}

std::string BoosterRescue::Cell() const {
  if (lines == 0) return "-";
  std::string cell;
  for (const Use* use : {&magnet, &reorder, &extraCell}) {
    cell += std::string(cell.empty() ? "" : " ") + use->letter;
    // The dash keeps a booster that cannot act apart from one that was tried and saved 0 lines.
    cell += use->possible ? std::to_string(use->saves) : "-";
  }
  return cell + " /" + std::to_string(lines);
}

}  // namespace tools
