#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// Named operations a component type offers to authored bindings (clip events and the
// like), so content can call `OnTakeOffAnimationComplete` by name. Declare each in the
// type's .cpp with ENGINE_REGISTER_OPERATION(Type, Operation).
class Operations {
 public:
  using Call = void (*)(Component&);
  static Operations& Instance();

  bool Register(std::string_view typeName, std::string_view operation, Call call);
  // Null when the type does not offer the operation.
  Call Find(std::string_view typeName, std::string_view operation) const;
  // Calls the operation on every component of the object that offers it; false when none.
  bool Invoke(Object& object, std::string_view operation) const;

 private:
  std::map<std::string, std::map<std::string, Call, std::less<>>, std::less<>> _calls;
};

#define ENGINE_REGISTER_OPERATION(Type, Operation)                                   \
  namespace {                                                                        \
  [[maybe_unused]] const bool ENGINE_CONCAT(operation_, __LINE__) =                  \
      ::engine::Operations::Instance().Register(Type::StaticTypeName, #Operation,    \
                                                [](::engine::Component& c) {         \
                                                  static_cast<Type&>(c).Operation(); \
                                                });                                  \
  }

}  // namespace engine
