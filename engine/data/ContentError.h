#pragma once
#include <string>

namespace engine {

// A fault in authored data: which file, where in it (JSON pointer), and what was expected.
struct ContentError {
  std::string file;     // "content/Settings/Game Settings.json"
  std::string pointer;  // "/fields/_levels/2"
  std::string message;  // "expected a number, got a string"

  std::string ToString() const {
    return file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + message;
  }
};

}  // namespace engine
