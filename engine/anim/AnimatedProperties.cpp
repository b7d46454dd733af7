/*
 * Keeps one program-wide table of property setters, filled by registration and searched by name.
 */
#include "engine/anim/AnimatedProperties.h"

namespace engine {

AnimatedProperties& AnimatedProperties::Instance() {
  // Built on first use, so registrations made during static initialization find it ready in any
  // order.
  static AnimatedProperties instance;
  return instance;
}

bool AnimatedProperties::Register(std::string_view name, Setter setter) {
  _setters[std::string(name)] = setter;
  return true;
}

AnimatedProperties::Setter AnimatedProperties::Find(std::string_view name) const {
  auto it = _setters.find(name);
  return it == _setters.end() ? nullptr : it->second;
}

}  // namespace engine
