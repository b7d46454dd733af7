#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class AssetStore;
}

namespace tools {

// Fills the level list's slots by measured difficulty. The plan (levels/params/plan.json) names,
// for each generated slot, its parameters (levels/params/NAME.json) and the difficulty
// figure it aims at:
//
//   {"candidates": 6, "slots": [{"name": "Level07", "target": 18},
//                               {"name": "Level98", "target": 70, "candidates": 3}, ...]}
//
// Each slot generates that many candidates from its parameters with different seeds,
// sets a timed one's limit by the rule for its place in the list (TimeLimitFor), measures
// each with every sampled player and keeps the one whose figure is nearest the target.
class LevelPlanner {
 public:
  struct Slot {
    std::string name;
    double target = 0;
    int candidates = 0;  // the plan's own count unless the slot names one
  };
  struct Plan {
    int candidates = 6;
    std::vector<Slot> slots;
  };
  struct Picked {
    nlohmann::json level;  // the compact level
    double difficulty = -1;
    int candidate = -1;
    int measured = 0;  // candidates that were generated and proved
  };

  // Throws LevelAuthoringError naming the field when the plan is malformed.
  static Plan Read(const std::filesystem::path& file);
  // `regularNumber` counts the regular levels from 1 (the first after the lessons).
  // Throws LevelAuthoringError when no candidate was made.
  static Picked PickSlot(const nlohmann::json& params, const std::string& file, double target,
                         int candidates, int regularNumber, engine::AssetStore& assets);
  // The compact level with its time limit set by the rule for its place: solved without
  // a limit, its fastest human-pace win sets it. Unchanged when the level is not timed.
  static nlohmann::json WithTimeLimit(nlohmann::json level, const std::string& file,
                                      int regularNumber, engine::AssetStore& assets);
};

}  // namespace tools
