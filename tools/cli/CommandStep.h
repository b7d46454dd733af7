#pragma once
#include <functional>

namespace tools::cli {

// Runs one step of a command. A LevelAuthoringError from it (its message names the file
// and the place) is said on stderr, and the step has failed.
bool RunStep(const std::function<void()>& step);

}  // namespace tools::cli
