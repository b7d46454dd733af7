/*
 * Holds a table from type name to operation name to function, filled by static initialisers
 * through Register and searched by Invoke for each component of an object.
 */
#include "engine/data/Operations.h"

#include "engine/core/Object.h"

namespace engine {

Operations& Operations::Instance() {
  // Built on first use, so registrations find it ready whatever order source files initialise in.
  static Operations instance;
  return instance;
}

bool Operations::Register(std::string_view typeName, std::string_view operation, Call call) {
  auto& ops = _calls[std::string(typeName)];
  // Registering the same pair again replaces the earlier function.
  ops[std::string(operation)] = call;
  return true;
}

Operations::Call Operations::Find(std::string_view typeName, std::string_view operation) const {
  auto type = _calls.find(typeName);
  if (type == _calls.end()) return nullptr;
  auto op = type->second.find(operation);
  return op == type->second.end() ? nullptr : op->second;
}

bool Operations::Invoke(Object& object, std::string_view operation) const {
  bool any = false;
  // By index: an operation may add components.
  for (size_t i = 0; i < object.Components().size(); ++i) {
    Component* c = object.Components()[i].get();
    if (Call call = Find(c->TypeName(), operation)) {
      any = true;
      call(*c);
    }
  }
  return any;
}

}  // namespace engine
