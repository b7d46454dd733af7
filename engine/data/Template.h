#pragma once
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/Asset.h"
#include "engine/data/Fields.h"

namespace engine {

// An object tree in content form, built by World::Instantiate. A node is
//   {"name", "id", "active", "layer", "transform": {"position", "rotation", "scale"},
//    "components": [{"type", "enabled", "fields": {...}}], "children": [...]}
// with every key optional. A node with "template": "<path>" places that template in
// itself; its own keys override the placed root, "components" and "children" are added,
// and "overrides": {"Child/Path#Type": {fields}} changes fields inside the placed tree.
// References name a node "id" ("button"), or an id inside a placed template through the
// placing node's id ("shop/buyButton"); "panel#FadeAnimation" picks a component by type
// and "panel#FadeAnimation:1" the second of that type on the node.
// The tree is held apart so the many headers that only name a template need not read the
// JSON library (a few seconds of every build of each file that does).
class Template final : public Asset {
  ENGINE_ASSET(Template)
 public:
  Template();
  ~Template() override;
  nlohmann::json& Root() { return *_root; }
  const nlohmann::json& Root() const { return *_root; }
  void Visit(Fields& f) override;

 private:
  std::unique_ptr<nlohmann::json> _root;
};

// A scene file: several root nodes in the same form.
class Scene final : public Asset {
  ENGINE_ASSET(Scene)
 public:
  Scene();
  ~Scene() override;
  nlohmann::json& Objects() { return *_objects; }
  const nlohmann::json& Objects() const { return *_objects; }
  void Visit(Fields& f) override;

 private:
  std::unique_ptr<nlohmann::json> _objects;
};

}  // namespace engine
