/*
 * Generates one compact level from a parameters file, with the settings root in place before the
 * generator runs.
 */
#include "tools/cli/GenerateCommand.h"

#include <cstdio>

#include "tools/LevelGenerator.h"
#include "tools/cli/CommandStep.h"
#include "tools/cli/ToolContent.h"

namespace tools::cli {

int GenerateCommand::Run(const std::string& contentDir, const std::string& params,
                         const std::string& out) {
  ToolContent content(contentDir);
  if (!content.UseSettings())
    return ToolContent::ReportFaults(content.Assets(), "the settings root cannot be used");
  // The lambda borrows the store by reference, which works because RunStep calls it before
  // returning.
  if (!RunStep([&] { LevelGenerator::GenerateFile(params, out, content.Assets()); })) return 1;
  std::printf("wrote %s\n", out.c_str());
  return 0;
}

}  // namespace tools::cli
