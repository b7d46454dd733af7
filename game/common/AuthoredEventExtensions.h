#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace game {

// An event filled in content: named operations to run on target objects, in order.
struct AuthoredEvent {
  struct Call {
    engine::Ref<engine::Object> Target;
    std::string Operation;
    void Visit(engine::Fields& f) {
      f("Target", Target);
      f("Operation", Operation);
    }
  };
  std::vector<Call> Calls;
  void Visit(engine::Fields& f) { f("Calls", Calls); }
};

class AuthoredEventExtensions {
 public:
  // Runs every call whose target is there; an empty event does nothing.
  static void SafeInvoke(const AuthoredEvent& action);
};

}  // namespace game
