/*
 * Authors a compact level in memory and returns its template instead of writing it to a file.
 */
#include "tools/cli/PreviewCommand.h"

#include "tools/JsonFile.h"
#include "tools/LevelAuthoring.h"
#include "tools/cli/CommandStep.h"
#include "tools/cli/ToolContent.h"

namespace tools::cli {

std::optional<nlohmann::json> PreviewCommand::AuthorLevel(const std::string& contentDir,
                                                          const std::string& level) {
  ToolContent content(contentDir);
  std::optional<nlohmann::json> authored;
  // The result can be ignored: an authoring error leaves the assignment undone, so the optional
  // stays empty.
  RunStep([&] {
    authored = LevelAuthoring::Author(JsonFile::Read(level), level,
                                      LevelCatalog::FromContent(content.Assets()));
  });
  return authored;
}

}  // namespace tools::cli
