#pragma once
#include <string>

namespace tools::cli {

// --generate PARAMS OUT: writes a compact level made from the designer's parameters and
// proved winnable.
class GenerateCommand {
 public:
  static int Run(const std::string& contentDir, const std::string& params, const std::string& out);
};

}  // namespace tools::cli
