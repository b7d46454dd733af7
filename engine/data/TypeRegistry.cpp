/*
 * Maps type names to factories in two tables, one for components and one for assets, inside a
 * single process-wide object. The registration macros fill the tables from namespace-scope
 * initialisers, and both kinds pass through one template that inserts the entry or ends the
 * program on a clash. Creation then looks a name up and calls the stored function.
 */
#include "engine/data/TypeRegistry.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

TypeRegistry& TypeRegistry::Instance() {
  // Built on the first call, so initialisers in different .cpp files can register in whatever
  // order they run.
  static TypeRegistry registry;
  return registry;
}

std::string TypeRegistry::Origin::ToString() const {
  return std::string(type) + " (" + file + ":" + std::to_string(line) + ")";
}

template <class Factory>
void TypeRegistry::Add(std::map<std::string, Entry<Factory>, std::less<>>& entries,
                       const char* kind, std::string_view name, Factory factory,
                       const Origin& origin) {
  // try_emplace leaves an existing entry alone, so on a clash `it` still holds the first
  // registration and its origin.
  auto [it, added] = entries.try_emplace(std::string(name), Entry<Factory>{factory, origin});
  // Registering the same function pointer again is harmless and keeps the first origin.
  if (added || it->second.factory == factory) return;
  // Content would get whichever type registered last: refuse to start instead.
  std::fprintf(stderr, "bottlelift: two %s types are registered as '%.*s': %s and %s\n", kind,
               static_cast<int>(name.size()), name.data(), it->second.origin.ToString().c_str(),
               origin.ToString().c_str());
  std::abort();
}

bool TypeRegistry::RegisterComponent(std::string_view name, ComponentFactory factory,
                                     Origin origin) {
  Add(_components, "component", name, factory, origin);
  // The result lets the macro initialise a constant, which is what makes the call run.
  return true;
}

bool TypeRegistry::RegisterAsset(std::string_view name, AssetFactory factory, Origin origin) {
  Add(_assets, "asset", name, factory, origin);
  return true;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) const {
  auto it = _components.find(name);
  // An unknown name gives null, so callers have to check.
  return it == _components.end() ? nullptr : it->second.factory();
}

std::unique_ptr<Asset> TypeRegistry::CreateAsset(std::string_view name) const {
  auto it = _assets.find(name);
  return it == _assets.end() ? nullptr : it->second.factory();
}

bool TypeRegistry::HasComponent(std::string_view name) const {
  return _components.find(name) != _components.end();
}

std::vector<std::string> TypeRegistry::ComponentNames() const {
  std::vector<std::string> out;
  for (auto& [k, v] : _components) out.push_back(k);
  return out;
}

std::vector<std::string> TypeRegistry::AssetNames() const {
  std::vector<std::string> out;
  for (auto& [k, v] : _assets) out.push_back(k);
  return out;
}

}  // namespace engine
