#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/data/TypeRegistry.h"

namespace engine {

class Object;

// Float properties that clips may animate beyond the transform and activation, by name
// ("CanvasGroup.alpha"). The module that owns the component registers the setter, so the
// animation code needs no knowledge of it:
//   ENGINE_REGISTER_ANIMATED_PROPERTY("CanvasGroup.alpha", [](Object& o, float v) {...})
class AnimatedProperties {
 public:
  using Setter = void (*)(Object&, float);
  static AnimatedProperties& Instance();
  bool Register(std::string_view name, Setter setter);
  Setter Find(std::string_view name) const;

 private:
  std::map<std::string, Setter, std::less<>> _setters;
};

#define ENGINE_REGISTER_ANIMATED_PROPERTY(Name, SetterFn)                   \
  namespace {                                                               \
  [[maybe_unused]] const bool ENGINE_CONCAT(animated_property_, __LINE__) = \
      ::engine::AnimatedProperties::Instance().Register(Name, SetterFn);    \
  }

}  // namespace engine
