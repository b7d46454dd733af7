#pragma once
#include <nlohmann/json.hpp>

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
class Template final : public Asset {
  ENGINE_ASSET(Template)
 public:
  nlohmann::json root = nlohmann::json::object();
  void Visit(Fields& f) override { f("root", root); }
};

// A scene file: several root nodes in the same form.
class Scene final : public Asset {
  ENGINE_ASSET(Scene)
 public:
  nlohmann::json objects = nlohmann::json::array();
  void Visit(Fields& f) override { f("objects", objects); }
};

}  // namespace engine
