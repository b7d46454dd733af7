#pragma once
#include <string>

namespace tools::cli {

// --check-content: loads every content file and builds every template and scene, prints
// each fault, and exits 1 if there is any.
class CheckContentCommand {
 public:
  static int Run(const std::string& contentDir);
};

}  // namespace tools::cli
