#include "engine/data/TypeRegistry.h"

namespace engine {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

bool TypeRegistry::RegisterComponent(std::string_view name, ComponentFactory factory) {
  _components[std::string(name)] = factory;
  return true;
}

bool TypeRegistry::RegisterAsset(std::string_view name, AssetFactory factory) {
  _assets[std::string(name)] = factory;
  return true;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) const {
  auto it = _components.find(name);
  return it == _components.end() ? nullptr : it->second();
}

std::unique_ptr<Asset> TypeRegistry::CreateAsset(std::string_view name) const {
  auto it = _assets.find(name);
  return it == _assets.end() ? nullptr : it->second();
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
