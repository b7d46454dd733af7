#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/LevelSolver.h"

namespace engine {
class AssetStore;
}

namespace tools {

// Solving shipped compact levels from the command line and the tests. The feel settings
// come from the settings root, so its asset store must be registered first.
class SolveRun {
 public:
  // Reads and models a compact level file; throws LevelAuthoringError saying what and where.
  static LevelModel LoadModel(const std::filesystem::path& file, engine::AssetStore& assets);
  static LevelModel ModelOf(const nlohmann::json& compact, const std::string& file,
                            engine::AssetStore& assets);

  // The shipped order: the levels container's tutorials, then its regular levels, as
  // template paths ("Levels/Small"). Empty when the game scene has no container.
  static std::vector<std::string> ShippedOrder(engine::AssetStore& assets);
  // The level template a shipped level's compact source authors: the level itself, or the
  // board a lesson is laid over ("Levels/Tutorial Tap" on "Levels/Tutorial Tap Board").
  static std::string BoardOf(engine::AssetStore& assets, const std::string& path);
  // Only the lessons, which play before the regular levels.
  static std::vector<std::string> ShippedTutorials(engine::AssetStore& assets);

  static std::string Text(const LevelModel& model, const SolveResult& result);
  // Why a verdict is unknown: which budget ran out, its size and the option that raises it.
  static std::string BudgetText(const SolveResult& result);
  static nlohmann::json Json(const LevelModel& model, const SolveResult& result);

  struct Solved {
    LevelModel model;
    SolveResult result;
  };
  // Solves each model with the same options, several at once (the solver and its players
  // keep no shared state); the results in the models' order.
  static std::vector<SolveResult> SolveEach(const std::vector<LevelModel>& models,
                                            const SolveOptions& options = {});
  // The shipped set's figures in play order, as levels/REPORT.md holds them.
  static std::string Report(const std::vector<Solved>& levels);
  // One level's row of the report.
  static std::string ReportRow(int position, const LevelModel& model, const SolveResult& result);
};

}  // namespace tools
