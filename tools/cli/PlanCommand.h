#pragma once
#include <string>

namespace tools::cli {

// --plan PLAN: fills every slot of the plan (levels/params/plan.json) with the candidate
// nearest its target difficulty (LevelPlanner) made from the parameters beside the plan,
// writing levels/NAME.json one folder up and its template content/Levels/NAME.json; `only` names
// one slot to plan alone (--level NAME).
class PlanCommand {
 public:
  static int Run(const std::string& contentDir, const std::string& plan, const std::string& only);
};

}  // namespace tools::cli
