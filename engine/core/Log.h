#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The one informational log. Lines go to stderr unless a sink is set (tests capture them).
class Log {
 public:
  using Sink = std::function<void(std::string_view)>;
  static void Info(std::string_view line);
  // Returns the previous sink so a scope can restore it.
  static Sink SetSink(Sink sink);
};

}  // namespace engine
