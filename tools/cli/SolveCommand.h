#pragma once
#include <filesystem>
#include <string>

namespace tools::cli {

// --solve FILE, or --solve-all for every shipped level (levels/, in play order): each level
// proved winnable at human pace or not, as text or --json; --report PATH writes the shipped
// set's report and --chart PATH its difficulty curve (LevelCurve); --solve-states and
// --solve-seconds raise the solver's budgets. Exits 1 when a level is not proved winnable.
class SolveCommand {
 public:
  struct Request {
    std::string contentDir;
    std::string file;  // the one level, when not all
    bool all = false;
    bool json = false;
    std::string report;
    std::string chart;     // the difficulty curve as PNG (LevelCurve::Chart)
    long long states = 0;  // the solver's state budget; 0 keeps its own
    int gameSeconds = 0;   // its game-time budget; 0 keeps its own
  };
  static int Run(const Request& request);
};

}  // namespace tools::cli
