#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses authored JSON text. Syntax faults, numbers beyond double range and nesting deeper
// than kMaxDepth come back as a fault with the JSON pointer where they were met, so no
// later copy or print of the tree can run out of stack.
class JsonText {
 public:
  static constexpr int kMaxDepth = 128;

  struct Fault {
    std::string pointer;
    std::string message;
  };

  static std::optional<nlohmann::json> Parse(std::string_view text, Fault& fault);
};

}  // namespace engine
