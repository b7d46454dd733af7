#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Asset.h"

namespace engine {

// Type name → factory, for components and assets named in content files. Two types under
// one name stop the program at start, naming both and where they were registered.
class TypeRegistry {
 public:
  using ComponentFactory = std::unique_ptr<Component> (*)();
  using AssetFactory = std::unique_ptr<Asset> (*)();
  // Which C++ type registered a name, and where.
  // (File and line rather than a source location: the clang the fuzzers build with cannot
  // compile that with this standard library.)
  struct Origin {
    std::string_view type;
    const char* file;
    int line;
    std::string ToString() const;
  };

  static TypeRegistry& Instance();

  bool RegisterComponent(std::string_view name, ComponentFactory factory, Origin origin);
  bool RegisterAsset(std::string_view name, AssetFactory factory, Origin origin);
  std::unique_ptr<Component> CreateComponent(std::string_view name) const;
  std::unique_ptr<Asset> CreateAsset(std::string_view name) const;
  bool HasComponent(std::string_view name) const;
  std::vector<std::string> ComponentNames() const;
  std::vector<std::string> AssetNames() const;

 private:
  template <class Factory>
  struct Entry {
    Factory factory;
    Origin origin;
  };
  template <class Factory>
  static void Add(std::map<std::string, Entry<Factory>, std::less<>>& entries, const char* kind,
                  std::string_view name, Factory factory, const Origin& origin);

  std::map<std::string, Entry<ComponentFactory>, std::less<>> _components;
  std::map<std::string, Entry<AssetFactory>, std::less<>> _assets;
};

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// In a .cpp at namespace scope: makes the type creatable from content by its name.
#define ENGINE_REGISTER_COMPONENT(Type)                                                      \
  namespace {                                                                                \
  [[maybe_unused]] const bool ENGINE_CONCAT(registered_, __LINE__) =                         \
      ::engine::TypeRegistry::Instance().RegisterComponent(                                  \
          Type::StaticTypeName,                                                              \
          []() -> std::unique_ptr<::engine::Component> { return std::make_unique<Type>(); }, \
          {#Type, __FILE__, __LINE__});                                                      \
  }

#define ENGINE_REGISTER_ASSET(Type)                                                               \
  namespace {                                                                                     \
  [[maybe_unused]] const bool ENGINE_CONCAT(registered_, __LINE__) =                              \
      ::engine::TypeRegistry::Instance().RegisterAsset(Type::StaticTypeName,                      \
                                                       []() -> std::unique_ptr<::engine::Asset> { \
                                                         return std::make_unique<Type>();         \
                                                       },                                         \
                                                       {#Type, __FILE__, __LINE__});              \
  }

}  // namespace engine
