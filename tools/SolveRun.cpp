#include "tools/SolveRun.h"

#include <cstdio>
#include <initializer_list>

#include "engine/data/AssetStore.h"
#include "engine/data/JsonText.h"
#include "engine/data/RegularFile.h"
#include "game/data/SettingsFacade.h"
#include "tools/CompactLevel.h"
#include "tools/JsonFile.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelCatalog.h"
#include "tools/LevelCheck.h"
#include "tools/LevelLayout.h"
#include "tools/LevelTemplateWriter.h"

namespace tools {

using nlohmann::json;

LevelModel SolveRun::ModelOf(const json& compact, const std::string& file,
                             engine::AssetStore& assets) {
  const CompactLevel level = CompactLevel::Parse(compact, file);
  const LevelLayout layout = LevelLayout::Build(level, LevelCatalog::FromContent(assets));
  // A level the game's content check refuses is no level to prove.
  LevelCheck::Require(assets, LevelTemplateWriter::Write(level, layout), file);
  const float track = LevelTiming::TrackLength(assets, level.templates.track);
  const auto timing =
      LevelTiming::FromSettings(game::SettingsFacade::Instance().JuiceSettings(), track);
  return LevelModel::Build(level, layout, timing);
}

LevelModel SolveRun::LoadModel(const std::filesystem::path& file, engine::AssetStore& assets) {
  return ModelOf(JsonFile::Read(file), file.string(), assets);
}

namespace {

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
  if (!engine::RegularFile::Read(assets.FileName("Scenes/Game"), text).empty()) return order;
  engine::JsonText::Fault fault;
  auto scene = engine::JsonText::Parse(text, fault);
  if (!scene) return order;
  const json* fields = FindContainer(*scene);
  if (!fields) return order;
  for (const char* list : lists) {
    for (const auto& entry : fields->value(list, json::array())) {
      if (entry.is_string()) order.push_back(entry.get<std::string>());
    }
  }
  return order;
}
}  // namespace

std::vector<std::string> SolveRun::ShippedOrder(engine::AssetStore& assets) {
  return ContainerLists(assets, {"_listTutors", "_listLevels"});
}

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
  return board.rfind("Levels/", 0) == 0 ? board : path;
}

std::vector<std::string> SolveRun::ShippedTutorials(engine::AssetStore& assets) {
  return ContainerLists(assets, {"_listTutors"});
}

std::string SolveRun::Text(const LevelModel& model, const SolveResult& r) {
  std::string out = model.name + ": " + VerdictName(r.verdict) + "\n";
  char line[256];
  std::snprintf(line, sizeof line,
                "  bottles %zu, tapes %zu, colours %zu, usable cells %d (locked %d)\n",
                model.bottles.size(), model.tapes.size(), model.colors.size(), model.cells,
                model.lockedCells);
  out += line;
  std::snprintf(line, sizeof line, "  states searched %lld\n", r.states);
  out += line;
  if (r.verdict == SolveVerdict::Winnable) {
    const float dt = model.timing.frameSeconds;
    std::snprintf(line, sizeof line, "  won at %.2f s", r.winFrame * dt);
    out += line;
    if (model.timeLimitSeconds >= 0) {
      std::snprintf(line, sizeof line, " of a %.0f s limit", model.timeLimitSeconds);
      out += line;
    }
    std::snprintf(line, sizeof line,
                  "\n  winning first taps %d of %d\n  smallest tray slack %d\n"
                  "  random tap orders that win %.1f%%\n  schedule:",
                  r.winningFirstTaps, r.firstTaps, r.minSlack, r.randomWinShare * 100);
    out += line;
    for (const auto& tap : r.schedule) {
      std::snprintf(line, sizeof line, " %d@%.2f", tap.bottle, tap.frame * dt);
      out += line;
    }
    out += "\n";
  }
  if (!r.reason.empty()) out += "  " + r.reason + "\n";
  if (r.spent != SolveBudget::None) out += "  " + BudgetText(r) + "\n";
  return out;
}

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
          {"randomWinShare", r.randomWinShare},
          {"timeLimitSeconds", model.timeLimitSeconds},
          {"schedule", taps},
          {"reason", r.reason},
          {"budget", r.spent == SolveBudget::None ? "" : BudgetText(r)}};
}

std::string SolveRun::ReportRow(int position, const LevelModel& m, const SolveResult& r) {
  char line[512];
  const float dt = m.timing.frameSeconds;
  const std::string limit =
      m.timeLimitSeconds >= 0 ? std::to_string(static_cast<int>(m.timeLimitSeconds)) + " s" : "-";
  std::snprintf(
      line, sizeof line,
      "| %d | %s | %s | %zu | %zu | %zu | %d+%d | %s | %s | %.1f | %d/%d | %d | %.0f%% | %lld |\n",
      position, m.name.c_str(), m.levelType.c_str(), m.bottles.size(), m.tapes.size(),
      m.colors.size(), m.cells, m.lockedCells, limit.c_str(), VerdictName(r.verdict),
      r.winFrame * dt, r.winningFirstTaps, r.firstTaps, r.minSlack, r.randomWinShare * 100,
      r.states);
  return line;
}

std::string SolveRun::Report(const std::vector<Solved>& levels) {
  std::string out =
      "# Level report\n\n"
      "Written by `bottlelift --solve-all --report levels/REPORT.md`; a test checks that it\n"
      "matches the shipped levels. In play order: tutorials, then the regular levels.\n"
      "Cells are usable+locked. Won at: the solver's winning line at human pace, in seconds.\n"
      "First taps: distinct first taps that still win. Slack: fewest free cells along that\n"
      "line. Random wins: share of 200 random tap orders (seed 1) that win.\n\n"
      "| # | Level | Type | Bottles | Tapes | Colours | Cells | Limit | Verdict | Won at | "
      "First taps | Slack | Random wins | States |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (size_t i = 0; i < levels.size(); ++i)
    out += ReportRow(static_cast<int>(i) + 1, levels[i].model, levels[i].result);
  return out;
}

}  // namespace tools
