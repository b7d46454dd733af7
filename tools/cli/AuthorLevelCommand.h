#pragma once
#include <string>

namespace tools::cli {

// --author-level IN OUT: writes the level template for the compact level IN to OUT.
class AuthorLevelCommand {
 public:
  static int Run(const std::string& contentDir, const std::string& in, const std::string& out);
};

}  // namespace tools::cli
