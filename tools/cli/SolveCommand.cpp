/*
 * Loads the requested levels, solves them together, then prints and optionally saves the results.
 * All models are loaded before solving starts, so one unreadable level ends the run with nothing
 * solved. Models and results are matched by index and paired for the report and the chart. Those
 * files are written after the printed output and before the exit code is decided, so a level that
 * is not winnable still appears in them.
 */
#include "tools/cli/SolveCommand.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/OutputFile.h"
#include "tools/BoosterRescue.h"
#include "tools/LevelCurve.h"
#include "tools/SolveRun.h"
#include "tools/cli/CommandStep.h"
#include "tools/cli/ToolContent.h"

namespace tools::cli {

namespace {

// The compact sources of the shipped levels, in play order; empty when the game scene
// lists none.
std::vector<std::filesystem::path> ShippedFiles(engine::AssetStore& assets) {
  std::vector<std::filesystem::path> files;
  for (const auto& path : SolveRun::ShippedOrder(assets)) {
    // A lesson has its source under its board's name: "Levels/Tutorial Tap" leads to
    // "levels/Tutorial Tap Board.json". The path is relative to the working directory, not to the
    // content folder.
    const std::string board = SolveRun::BoardOf(assets, path);
    files.push_back(std::filesystem::path("levels") /
                    (std::filesystem::path(board).filename().string() + ".json"));
  }
  return files;
}

}  // namespace

int SolveCommand::Run(const Request& request) {
  ToolContent content(request.contentDir);
  if (!content.UseSettings())
    return ToolContent::ReportFaults(content.Assets(), "the settings root cannot be used");
  engine::AssetStore& assets = content.Assets();
  std::vector<std::filesystem::path> files;
  if (request.all) {
    files = ShippedFiles(assets);
    if (files.empty()) {
      std::fprintf(stderr, "bottlelift: --solve-all: the game scene lists no levels\n");
      return 1;
    }
  } else {
    files.push_back(request.file);
  }
  std::vector<LevelModel> models;
  for (const auto& file : files) {
    if (!RunStep([&] { models.push_back(SolveRun::LoadModel(file, assets)); })) return 1;
  }
  SolveOptions options;
  // Zero or a negative number leaves the default of SolveOptions in place.
  if (request.states > 0) options.nodeBudget = request.states;
  if (request.gameSeconds > 0) options.gameSecondsBudget = request.gameSeconds;
  const std::vector<SolveResult> results = SolveRun::SolveEach(models, options);
  nlohmann::json all = nlohmann::json::array();
  std::vector<SolveRun::Solved> solved;
  bool allWinnable = true;
  for (size_t i = 0; i < models.size(); ++i) {
    solved.push_back({models[i], results[i]});
    // An unknown verdict counts against the run just as a lost one does, because only Winnable
    // passes.
    allWinnable = allWinnable && results[i].verdict == SolveVerdict::Winnable;
    // One level alone also says which booster saves a lost line; the whole set skips it.
    const bool rescue = !request.all && results[i].verdict == SolveVerdict::Winnable;
    // The search runs only for a single winnable level; otherwise an empty value stands in and is
    // never printed.
    const BoosterRescue boosters = rescue ? BoosterRescue::Find(models[i]) : BoosterRescue{};
    if (request.json) {
      all.push_back(SolveRun::Json(models[i], results[i]));
      if (rescue) all.back()["boosters"] = boosters.Json();
    } else {
      std::fputs(SolveRun::Text(models[i], results[i]).c_str(), stdout);
      if (rescue) std::fputs(boosters.Text().c_str(), stdout);
    }
  }
  // The whole set prints as an array, even with one level in it, and a single file as a bare
  // object.
  if (request.json) std::printf("%s\n", (request.all ? all : all.front()).dump(2).c_str());
  if (!request.report.empty()) {
    if (std::string fault = engine::OutputFile::Write(request.report, SolveRun::Report(solved));
        !fault.empty()) {
      std::fprintf(stderr, "bottlelift: --report: %s\n", fault.c_str());
      return 1;
    }
  }
  if (!request.chart.empty()) {
    // SavePng fills `fault` when it fails, so the string is declared in the condition and lives
    // through the branch.
    if (std::string fault; !LevelCurve::Chart(solved).SavePng(request.chart, fault)) {
      std::fprintf(stderr, "bottlelift: --chart: %s\n", fault.c_str());
      return 1;
    }
  }
  return allWinnable ? 0 : 1;
}

}  // namespace tools::cli
