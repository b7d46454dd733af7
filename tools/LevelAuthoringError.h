#pragma once
#include <stdexcept>
#include <string>

namespace tools {

// A compact level that cannot become a template: the message names the file, the place in
// it (JSON pointer) when there is one, and what is wrong.
class LevelAuthoringError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  static LevelAuthoringError At(const std::string& file, const std::string& pointer,
                                const std::string& message) {
    return LevelAuthoringError(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
  }
};

}  // namespace tools
