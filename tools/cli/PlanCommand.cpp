/*
 * Walks a plan's slots and writes the picked candidate for each as a compact level. The settings
 * root is installed first, then the regular levels are listed, since a slot must name one of them
 * and its place there is passed to the planner. Slots run in plan order inside one guarded step,
 * so the first authoring error ends the run while levels already written stay on disk.
 */
#include "tools/cli/PlanCommand.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/data/OutputFile.h"
#include "tools/JsonFile.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelPlanner.h"
#include "tools/SolveRun.h"
#include "tools/cli/CommandStep.h"
#include "tools/cli/ToolContent.h"

namespace tools::cli {

namespace {

// The regular levels of the levels container, by name, in play order.
std::vector<std::string> RegularLevels(engine::AssetStore& assets) {
  const auto all = SolveRun::ShippedOrder(assets);
  const auto lessons = SolveRun::ShippedTutorials(assets);
  std::vector<std::string> names;
  // Lessons come first in the shipped order, so their count is the index of the first regular
  // level: with 2 lessons the loop starts at all[2].
  for (size_t i = lessons.size(); i < all.size(); ++i)
    names.push_back(std::filesystem::path(all[i]).filename().string());
  return names;
}

}  // namespace

int PlanCommand::Run(const std::string& contentDir, const std::string& planFile,
                     const std::string& only) {
  ToolContent content(contentDir);
  if (!content.UseSettings())
    return ToolContent::ReportFaults(content.Assets(), "the settings root cannot be used");
  engine::AssetStore& assets = content.Assets();
  const std::filesystem::path plan = planFile;
  // The plan stands among the parameters (levels/params/), the levels one folder up.
  const std::filesystem::path params = plan.parent_path();
  const std::filesystem::path levels = params.parent_path();
  const std::vector<std::string> regular = RegularLevels(assets);
  bool planned = false;
  const bool ok = RunStep([&] {
    const LevelPlanner::Plan p = LevelPlanner::Read(plan);
    for (const LevelPlanner::Slot& slot : p.slots) {
      if (!only.empty() && slot.name != only) continue;
      // Set before the lookup, so a slot that matched but failed is reported by its own error and
      // not as missing from the plan.
      planned = true;
      const auto at = std::find(regular.begin(), regular.end(), slot.name);
      if (at == regular.end()) {
        throw LevelAuthoringError(plan.string() + ": slot \"" + slot.name +
                                  "\" is not a regular level of the levels container");
      }
      // Counted from 1 among the regular levels only: the first one after the lessons is number 1.
      const int number = static_cast<int>(at - regular.begin()) + 1;
      const std::filesystem::path asked = params / (slot.name + ".json");
      const auto picked = LevelPlanner::PickSlot(JsonFile::Read(asked), asked.string(), slot.target,
                                                 slot.candidates, number, assets);
      const std::filesystem::path compact = levels / (slot.name + ".json");
      // An empty string means the write succeeded. A fault is rethrown as an authoring error so
      // that RunStep prints it and stops the loop.
      if (std::string fault = engine::OutputFile::Write(compact, picked.level.dump(2) + '\n');
          !fault.empty())
        throw LevelAuthoringError(fault);
      std::printf("%s: difficulty %.1f (target %.0f), candidate %d of %d (%d proved)\n",
                  slot.name.c_str(), picked.difficulty, slot.target, picked.candidate + 1,
                  slot.candidates, picked.measured);
      std::fflush(stdout);
    }
  });
  if (!ok) return 1;
  // Reached without an error when the plan has no slots or none matches `only`.
  if (!planned) {
    std::fprintf(stderr, "bottlelift: --plan: %s plans no slot %s\n", planFile.c_str(),
                 only.empty() ? "at all" : ("named " + only).c_str());
    return 1;
  }
  return 0;
}

}  // namespace tools::cli
