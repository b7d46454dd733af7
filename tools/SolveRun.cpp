/*
 * Turns level files into models, solves them and writes the results as text, JSON or a Markdown
 * report. A compact level is parsed, laid out, checked as a full template and joined with timing
 * before it becomes a model; SolveEach then runs one solver per model across threads. The
 * formatters share the convention that a negative figure, or a rate with no plays, means not
 * measured, and leave it out, show a dash or pass it on as it stands. The shipped level lists come
 * from the game scene, and a scene that can't be read gives an empty list, not an error.
 */
#include "tools/SolveRun.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <initializer_list>
#include <thread>

#include "engine/data/AssetStore.h"
#include "engine/data/JsonText.h"
#include "engine/data/RegularFile.h"
#include "game/data/SettingsFacade.h"
#include "tools/CompactLevel.h"
#include "tools/JsonFile.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelCatalog.h"
#include "tools/LevelCheck.h"
#include "tools/LevelCurve.h"
#include "tools/LevelDifficulty.h"
#include "tools/LevelLayout.h"
#include "tools/LevelTemplateWriter.h"

namespace tools {

using nlohmann::json;

// `file` serves to name the level's source in parsing and checking; the content itself comes from
// `compact`, so a level that exists only in memory can be modelled too.
LevelModel SolveRun::ModelOf(const json& compact, const std::string& file,
                             engine::AssetStore& assets) {
  const CompactLevel level = CompactLevel::Parse(compact, file);
  const LevelLayout layout = LevelLayout::Build(level, LevelCatalog::FromContent(assets));
  // A level the game's content check refuses is no level to prove.
  LevelCheck::Require(assets, LevelTemplateWriter::Write(level, layout), file);
  // The length comes from the track template this level names, so two levels with the same
  // settings can still differ in timing.
  const float track = LevelTiming::TrackLength(assets, level.templates.track);
  const auto timing =
      LevelTiming::FromSettings(game::SettingsFacade::Instance().JuiceSettings(), track);
  return LevelModel::Build(level, layout, timing);
}

LevelModel SolveRun::LoadModel(const std::filesystem::path& file, engine::AssetStore& assets) {
  return ModelOf(JsonFile::Read(file), file.string(), assets);
}

namespace {

// Searches depth first and returns the first match, or null. A node of the right type but without
// "fields" doesn't end the search; its children are still visited. The pointer leads into `node`,
// which the caller must keep alive while using it.
const json* FindContainer(const json& node) {
  if (node.is_object()) {
    if (node.value("type", "") == "LevelsContainer" && node.contains("fields"))
      return &node["fields"];
    for (const auto& [key, value] : node.items()) {
      if (const json* found = FindContainer(value)) return found;
    }
  } else if (node.is_array()) {
    for (const auto& value : node) {
      if (const json* found = FindContainer(value)) return found;
    }
  }
  return nullptr;
}

}  // namespace

namespace {
// The named lists of the game scene's levels container, one after the other.
std::vector<std::string> ContainerLists(engine::AssetStore& assets,
                                        std::initializer_list<const char*> lists) {
  std::vector<std::string> order;
  std::string text;
  // Read answers with an error text, so a non-empty answer is a failure and an empty one means
  // `text` is filled.
  if (!engine::RegularFile::Read(assets.FileName("Scenes/Game"), text).empty()) return order;
  engine::JsonText::Fault fault;
  auto scene = engine::JsonText::Parse(text, fault);
  if (!scene) return order;
  const json* fields = FindContainer(*scene);
  if (!fields) return order;
  for (const char* list : lists) {
    // A list the container lacks becomes an empty array and adds nothing; the other lists are
    // still read. Entries that aren't strings are skipped.
    for (const auto& entry : fields->value(list, json::array())) {
      if (entry.is_string()) order.push_back(entry.get<std::string>());
    }
  }
  return order;
}
}  // namespace

// Tutorials come first, so the result begins with exactly what ShippedTutorials returns, and a
// level's place in it is its place in play order.
std::vector<std::string> SolveRun::ShippedOrder(engine::AssetStore& assets) {
  return ContainerLists(assets, {"_listTutors", "_listLevels"});
}

// Finds the board a level is built on: the template its root node names when that lies under
// "Levels/", otherwise the level's own path. Two levels that reuse one board therefore give the
// same answer. An unreadable, malformed or rootless level also falls back to `path`, so the caller
// gets a usable key without a separate error case.
std::string SolveRun::BoardOf(engine::AssetStore& assets, const std::string& path) {
  std::string text;
  if (!engine::RegularFile::Read(assets.FileName(path), text).empty()) return path;
  engine::JsonText::Fault fault;
  auto level = engine::JsonText::Parse(text, fault);
  if (!level || !level->is_object()) return path;
  const json* root = nullptr;
  if (auto f = level->find("fields"); f != level->end() && f->is_object()) {
    if (auto r = f->find("root"); r != f->end() && r->is_object()) root = &*r;
  }
  if (!root) return path;
  const std::string board = root->value("template", "");
  // rfind from position 0 can match only at the start, which makes this a prefix test.
  return board.rfind("Levels/", 0) == 0 ? board : path;
}

std::vector<std::string> SolveRun::ShippedTutorials(engine::AssetStore& assets) {
  return ContainerLists(assets, {"_listTutors"});
}

namespace {

// "34% (32-36)": the share of plays won and its 95 % interval, "-" when not sampled.
std::string RateText(const WinRate& rate) {
  // Tested before the share is worked out, as there is no share of zero plays.
  if (rate.plays <= 0) return "-";
  const auto ci = rate.Wilson();
  char text[48];
  std::snprintf(text, sizeof text, "%.0f%% (%.1f-%.1f)", rate.Share() * 100, ci.low * 100,
                ci.high * 100);
  return text;
}

// Every limit a level keeps, "-" for none.
std::string LimitText(const LevelModel& m) {
  // A negative limit means none, so a limit of 0 is still printed. Seconds are cut to whole ones:
  // 90.5 seconds with 25 moves reads "90 s, 25 moves".
  std::string limit;
  if (m.timeLimitSeconds >= 0) limit = std::to_string(static_cast<int>(m.timeLimitSeconds)) + " s";
  if (m.movesLimit >= 0)
    limit += (limit.empty() ? "" : ", ") + std::to_string(m.movesLimit) + " moves";
  return limit.empty() ? "-" : limit;
}

// An unsampled rate becomes a JSON null, which a reader can tell apart from a player that was
// sampled and won nothing.
json RateJson(const WinRate& rate) {
  if (rate.plays <= 0) return nullptr;
  const auto ci = rate.Wilson();
  return {{"wins", rate.wins}, {"plays", rate.plays}, {"low", ci.low}, {"high", ci.high}};
}

}  // namespace

// Solves the models in parallel and returns the results in the models' order, whichever finishes
// first. Threads draw the next index from a shared counter instead of getting fixed shares, so one
// slow level doesn't hold up the rest of a share.
std::vector<SolveResult> SolveRun::SolveEach(const std::vector<LevelModel>& models,
                                             const SolveOptions& options) {
  // Sized up front so that the vector never reallocates while threads write to it; each writes
  // only to the slots whose index it drew, which needs no lock.
  std::vector<SolveResult> results(models.size());
  std::atomic<size_t> next{0};
  const auto work = [&] {
    // The atomic increment hands back the old value, so no two threads get the same index. Each
    // thread overshoots the end once, and that is its signal to stop.
    for (size_t i = next++; i < models.size(); i = next++)
      results[i] = LevelSolver(models[i]).Solve(options);
  };
  // hardware_concurrency may return 0 when the count is unknown; the lower bound turns that into
  // one thread. The upper bound avoids threads that would find no model left.
  const unsigned threads =
      std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(models.size()));
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread does a share of the work itself. With one thread the
  // pool stays empty and everything runs here.
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // The workers hold references to this function's locals, so all must be joined before it
  // returns.
  for (auto& t : pool) t.join();
  return results;
}

// Builds the readable summary, adding each block only when its figures exist: the winning line
// needs a schedule, the margin and player rates need counted first taps, and the last lines need a
// reason or a spent budget.
std::string SolveRun::Text(const LevelModel& model, const SolveResult& r) {
  std::string out = model.name + ": " + VerdictName(r.verdict) + "\n";
  char line[256];
  std::snprintf(line, sizeof line,
                "  bottles %zu, tapes %zu, colours %zu, usable cells %d (locked %d), limit %s\n",
                model.bottles.size(), model.tapes.size(), model.colors.size(), model.cells,
                model.lockedCells, LimitText(model).c_str());
  out += line;
  std::snprintf(line, sizeof line, "  states searched %lld\n", r.states);
  out += line;
  if (!r.schedule.empty()) {
    // Frames become seconds by this factor: at 0.02 s a frame, frame 150 prints as 3.00.
    const float dt = model.timing.frameSeconds;
    std::snprintf(line, sizeof line, "  won at %.2f s", r.winFrame * dt);
    out += line;
    if (model.timeLimitSeconds >= 0) {
      std::snprintf(line, sizeof line, " of a %.0f s limit", model.timeLimitSeconds);
      out += line;
    }
    std::snprintf(line, sizeof line,
                  "\n  smallest tray slack on this line %d\n  schedule:", r.minSlack);
    out += line;
    // Appended tap by tap, so a long schedule grows `out` and isn't bound by the size of `line`.
    for (const auto& tap : r.schedule) {
      std::snprintf(line, sizeof line, " %d@%.2f", tap.bottle, tap.frame * dt);
      out += line;
    }
    out += "\n";
  }
  // -1 means the first taps weren't counted, while 0 is a real result and is printed.
  if (r.winningFirstTaps >= 0) {
    std::snprintf(line, sizeof line,
                  "  winning first taps %d of %d\n  taps on the line with another winning tap "
                  "%.0f%%\n  best line's tray slack %d\n",
                  r.winningFirstTaps, r.firstTaps, r.forgivingShare * 100, r.bestSlack);
    out += line;
    const std::pair<const char*, const WinRate*> players[] = {{"random", &r.randomWins},
                                                              {"next-colour", &r.nextColourWins},
                                                              {"lookahead", &r.lookaheadWins}};
    for (const auto& [name, rate] : players) {
      if (rate->plays <= 0) continue;
      std::snprintf(line, sizeof line, "  %s player wins %d of %d: %s\n", name, rate->wins,
                    rate->plays, RateText(*rate).c_str());
      out += line;
    }
    // A negative difficulty stands for no figure, so the line is dropped.
    if (const double d = LevelDifficulty(model, r); d >= 0) {
      std::snprintf(line, sizeof line, "  difficulty %.0f\n", d);
      out += line;
    }
  }
  if (!r.reason.empty()) out += "  " + r.reason + "\n";
  if (r.spent != SolveBudget::None) out += "  " + BudgetText(r) + "\n";
  return out;
}

// Names the budget that stopped the search, its size and the option that raises it. The size is in
// states or in seconds of game time, depending on `spent`. The text is empty when no budget ran
// out.
std::string SolveRun::BudgetText(const SolveResult& r) {
  const std::string size = std::to_string(r.budgetSize);
  switch (r.spent) {
    case SolveBudget::States:
      return "no answer within the state budget of " + size +
             " states; raise it with --solve-states N";
    case SolveBudget::GameTime:
      return "no answer within the game-time budget of " + size +
             " s (a play ran that long without ending); raise it with --solve-seconds N";
    case SolveBudget::None:
      break;
  }
  return "";
}

// Unlike the text form, this keeps every key whatever was measured: uncounted figures stay at -1
// and unsampled rates are null. Times stay in frames, both for the win and for each tap, so a
// schedule can be replayed without rounding.
json SolveRun::Json(const LevelModel& model, const SolveResult& r) {
  json taps = json::array();
  for (const auto& tap : r.schedule) taps.push_back({{"frame", tap.frame}, {"bottle", tap.bottle}});
  return {{"level", model.name},
          {"verdict", VerdictName(r.verdict)},
          {"bottles", model.bottles.size()},
          {"tapes", model.tapes.size()},
          {"colours", model.colors.size()},
          {"cells", model.cells},
          {"states", r.states},
          {"winFrame", r.winFrame},
          {"firstTaps", r.firstTaps},
          {"winningFirstTaps", r.winningFirstTaps},
          {"minSlack", r.minSlack},
          {"bestSlack", r.bestSlack},
          {"forgivingShare", r.forgivingShare},
          {"randomWins", RateJson(r.randomWins)},
          {"nextColourWins", RateJson(r.nextColourWins)},
          {"lookaheadWins", RateJson(r.lookaheadWins)},
          {"difficulty", LevelDifficulty(model, r)},
          {"timeLimitSeconds", model.timeLimitSeconds},
          {"movesLimit", model.movesLimit},
          {"schedule", taps},
          {"reason", r.reason},
          {"budget", r.spent == SolveBudget::None ? "" : BudgetText(r)}};
}

// Makes one table row. The cells must stay in the order of the header in Report, 18 of them, as
// Markdown matches them by position alone.
std::string SolveRun::ReportRow(int position, const LevelModel& m, const SolveResult& r) {
  const bool measured = r.winningFirstTaps >= 0;
  // Each text starts as a dash and is overwritten only when its figure exists; otherwise an
  // unmeasured forgiving share of -1 would print as -100%.
  char wonAt[16] = "-", firstTaps[24] = "-", forgiving[16] = "-", slack[16] = "-",
       difficulty[16] = "-";
  // Tested apart from `measured`, since a level can have a winning line without the other figures
  // being counted.
  if (r.winFrame >= 0)
    std::snprintf(wonAt, sizeof wonAt, "%.1f", r.winFrame * m.timing.frameSeconds);
  if (measured) {
    std::snprintf(firstTaps, sizeof firstTaps, "%d/%d", r.winningFirstTaps, r.firstTaps);
    std::snprintf(forgiving, sizeof forgiving, "%.0f%%", r.forgivingShare * 100);
    std::snprintf(slack, sizeof slack, "%d", r.bestSlack);
  }
  if (const double d = LevelDifficulty(m, r); d >= 0)
    std::snprintf(difficulty, sizeof difficulty, "%.0f", d);
  char line[640];
  std::snprintf(
      line, sizeof line,
      "| %d | %s | %s | %zu | %zu | %zu | %d+%d | %s | %s | %s | %s | %s | %s | %s | %s | "
      "%s | %s | %lld |\n",
      position, m.name.c_str(), m.levelType.c_str(), m.bottles.size(), m.tapes.size(),
      m.colors.size(), m.cells, m.lockedCells, LimitText(m).c_str(), VerdictName(r.verdict), wonAt,
      firstTaps, forgiving, slack, RateText(r.randomWins).c_str(),
      RateText(r.nextColourWins).c_str(), RateText(r.lookaheadWins).c_str(), difficulty, r.states);
  return line;
}

// Builds the whole Markdown report: the legend, a row per level and the curve section. The legend
// quotes the plays and seed of a default SolveOptions, not those of the results passed in, so it
// holds only for levels solved with these defaults.
std::string SolveRun::Report(const std::vector<Solved>& levels) {
  std::string out =
      std::string("# Level report\n\n") +
      "Written by `bottlelift --solve-all --report levels/REPORT.md`; a test checks that it\n"
      "matches the shipped levels. In play order: tutorials, then the regular levels.\n"
      "Cells are usable+locked. Won at: the solver's winning line at human pace, in seconds.\n"
      "First taps: distinct first taps that still win. Forgiving: share of the taps on that\n"
      "line where another distinct tap also keeps a win. Slack: the most free cells the\n"
      "tightest moment of a winning line can keep. Random, next-colour and lookahead wins:\n"
      "share of " +
      std::to_string(SolveOptions{}.plays) + " plays at human pace (seed " +
      std::to_string(SolveOptions{}.seed) +
      ") that win, with its 95% Wilson interval;\n"
      "the players are described in tools/SkillPlayers.h. Difficulty: 0 to 100, the figure\n"
      "levels are ordered by (tools/LevelDifficulty.h).\n\n"
      "| # | Level | Type | Bottles | Tapes | Colours | Cells | Limit | Verdict | Won at | "
      "First taps | Forgiving | Slack | Random wins | Next-colour wins | Lookahead wins | "
      "Difficulty | States |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  // Rows are numbered from 1 by their index, so the caller must pass the levels in play order, as
  // the legend says they are.
  for (size_t i = 0; i < levels.size(); ++i)
    out += ReportRow(static_cast<int>(i) + 1, levels[i].model, levels[i].result);
  return out + LevelCurve::Section(levels);
}

}  // namespace tools
