/*
 * Authors one template from a compact level file and names the written file on success.
 */
#include "tools/cli/AuthorLevelCommand.h"

#include <cstdio>

#include "tools/LevelAuthoring.h"
#include "tools/cli/CommandStep.h"
#include "tools/cli/ToolContent.h"

namespace tools::cli {

int AuthorLevelCommand::Run(const std::string& contentDir, const std::string& in,
                            const std::string& out) {
  ToolContent content(contentDir);
  const auto author = [&] { LevelAuthoring::AuthorFile(in, out, content.Assets()); };
  // RunStep has already printed the authoring error, so only the exit code is left.
  if (!RunStep(author)) return 1;
  std::printf("wrote %s\n", out.c_str());
  return 0;
}

}  // namespace tools::cli
