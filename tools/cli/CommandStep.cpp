/*
 * Turns an authoring exception into a false return; exceptions of other types pass through to the
 * caller.
 */
#include "tools/cli/CommandStep.h"

#include <cstdio>

#include "tools/LevelAuthoringError.h"

namespace tools::cli {

bool RunStep(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const LevelAuthoringError& e) {
    std::fprintf(stderr, "bottlelift: %s\n", e.what());
    return false;
  }
}

}  // namespace tools::cli
