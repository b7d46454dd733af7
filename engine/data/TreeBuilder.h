#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

class AssetStore;
class Component;
class Template;
class World;

// Builds object trees from template nodes: every object and component first, then all
// fields (so references can point anywhere in the tree), then the hooks run.
class TreeBuilder {
 public:
  TreeBuilder(World& world, AssetStore& assets);
  ~TreeBuilder();

  // Builds one root node; the objects stay under construction until Finish. Ids are local
  // to each root unless the roots share them (a scene's roots refer to one another).
  void ShareIdsAcrossRoots() { _shareIds = true; }
  Object* Build(const nlohmann::json& node, Transform* parent, const std::string& file,
                const std::string& pointer, int scene);
  // Reads every field, then runs the hooks of the built trees.
  void Finish(bool runHooks = true);
  const std::vector<Object*>& Roots() const { return _roots; }
  int ErrorCount() const { return _errors; }

 private:
  struct Scope {
    std::map<std::string, Object*> ids;
    std::map<std::string, Scope*> nested;
  };
  struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    std::string file;
    std::string pointer;
    Scope* scope;
    bool partial;
  };
  class Resolver;

  Object* BuildNode(const nlohmann::json& node, Transform* parent, Scope& scope,
                    const std::string& file, const std::string& pointer, int depth);
  void ApplyPlacement(Object& obj, const nlohmann::json& node, const std::string& file,
                      const std::string& pointer);
  void AddComponents(Object& obj, const nlohmann::json& node, Scope& scope, const std::string& file,
                     const std::string& pointer);
  void AddChildren(Object& obj, const nlohmann::json& node, Scope& scope, const std::string& file,
                   const std::string& pointer, int depth);
  void ApplyOverrides(Object& obj, const nlohmann::json& node, Scope& scope,
                      const std::string& file, const std::string& pointer);
  void Error(const std::string& file, const std::string& pointer, std::string message);

  World& _world;
  AssetStore& _assets;
  int _scene = 0;
  bool _shareIds = false;
  Scope* _sharedScope = nullptr;
  std::deque<Scope> _scopes;
  std::vector<PendingFields> _pending;
  std::vector<std::shared_ptr<Template>> _keepAlive;
  std::vector<Object*> _roots;
  int _errors = 0;
  int _objects = 0;
  bool _tooDeep = false;
};

}  // namespace engine
