/*
 * Runs the content check over one store and turns its fault list into the exit code.
 */
#include "tools/cli/CheckContentCommand.h"

#include <cstdio>

#include "tools/ContentCheck.h"
#include "tools/cli/ToolContent.h"

namespace tools::cli {

int CheckContentCommand::Run(const std::string& contentDir) {
  ToolContent content(contentDir);
  const auto errors = CheckContent(content.Assets());
  // Faults go to stderr, the count to stdout, even when zero.
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
  std::printf("%zu content fault(s) in %s\n", errors.size(), content.Assets().Root().c_str());
  return errors.empty() ? 0 : 1;
}

}  // namespace tools::cli
