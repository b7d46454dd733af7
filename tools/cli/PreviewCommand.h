#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tools::cli {

// --preview LEVEL OUT: the compact level's board drawn offscreen from the play camera. The
// level is authored here, in memory; the app plays it on the board sandbox and writes the PNG.
class PreviewCommand {
 public:
  // The level template, or nothing once the fault is said on stderr.
  static std::optional<nlohmann::json> AuthorLevel(const std::string& contentDir,
                                                   const std::string& level);
};

}  // namespace tools::cli
