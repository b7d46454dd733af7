// World::Instantiate lives with the data layer: copying goes through the field descriptions.
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/data/JsonFields.h"
#include "engine/data/Template.h"
#include "engine/data/TreeBuilder.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_ASSET(Template)
ENGINE_REGISTER_ASSET(Scene)

using nlohmann::json;

// The document starts as an empty object, so Visit can dereference the pointer before anything has
// been read into it.
Template::Template() : _root(std::make_unique<json>(json::object())) {}
Template::~Template() = default;
void Template::Visit(Fields& f) {
  f("root", *_root);
}

Scene::Scene() : _objects(std::make_unique<json>(json::array())) {}
Scene::~Scene() = default;
void Scene::Visit(Fields& f) {
  f("objects", *_objects);
}

// Copies a live tree: structure first, then every component's authored fields through a
// write/read round trip in which references into the original are swapped for the copy.
class Cloner final : public RefEncoder, public RefResolver {
 public:
  Cloner(World& world, AssetStore& assets) : _world(world), _assets(assets) {}

  // Works in two passes. CloneObject first creates the whole tree and fills _map and _components;
  // fields are copied only after that, so a component may refer to an object or component created
  // later in the walk. FinishConstruction comes last, when the copied fields are in place.
  Object* Clone(Object& original, Transform* parent) {
    Object* root = CloneObject(original, parent);
    for (auto& [src, dst] : _components) {
      JsonFieldWriter writer(this);
      json fields = writer.Write(*src);
      JsonFieldReader::Options o;
      o.file = "(copy of " + original.Name() + ")";
      o.assets = &_assets;
      o.refs = this;
      o.report = [this](ContentError e) { _assets.Report(std::move(e)); };
      JsonFieldReader reader(fields, o);
      // A field that fails here is reported to the store and keeps the value the new component was
      // created with; the remaining components are still copied.
      reader.ReadRoot(*dst);
    }
    _world.FinishConstruction(*root);
    return root;
  }

  // The address is usable as an identity because the JSON is read back at once, within the same
  // loop step in Clone.
  json Encode(Referenceable* target) override {
    return json{{"$ptr", reinterpret_cast<uintptr_t>(target)}};
  }

  // Null references do not get here: the writer stores them as JSON null and the reader resets the
  // field without asking. A hinge pointing at a door inside the tree gets the copied door.
  Referenceable* Resolve(const json& value, const RefKind&, std::string& error) override {
    auto* p = reinterpret_cast<Referenceable*>(value.at("$ptr").get<uintptr_t>());
    auto it = _map.find(p);
    return it == _map.end() ? p : it->second;  // outside the copied tree: unchanged
  }

 private:
  Object* CloneObject(Object& src, Transform* parent) {
    Object* dst = _world.CreateObject(src.Name(), parent);
    dst->_constructing = true;
    dst->SetLayer(src.Layer());
    dst->SetActive(src.ActiveSelf());
    Transform& st = src.GetTransform();
    // The local pose is copied, so an object at local (1, 0, 0) keeps that offset from its new
    // parent, wherever that parent stands.
    dst->GetTransform().SetLocal(st.LocalPosition(), st.LocalRotation(), st.LocalScale());
    _map[&src] = dst;
    for (auto& c : src.Components()) {
      if (c->_destroyMarked) continue;
      auto copy = TypeRegistry::Instance().CreateComponent(c->TypeName());
      if (!copy) {
        _assets.Report({"(copy of " + src.Name() + ")", "",
                        "component type \"" + std::string(c->TypeName()) +
                            "\" is not registered, so it cannot be copied"});
        continue;
      }
      copy->_enabled = c->_enabled;
      Component* raw = dst->AttachComponent(std::move(copy));
      _map[c.get()] = raw;
      _components.emplace_back(c.get(), raw);
    }
    // Runs after this object is complete, since each child needs the new transform as its parent.
    // A child being destroyed is left out with everything below it.
    for (Transform* child : st.Children()) {
      if (!child->GetObject().IsDestroying()) CloneObject(child->GetObject(), &dst->GetTransform());
    }
    return dst;
  }

  World& _world;
  AssetStore& _assets;
  std::unordered_map<Referenceable*, Referenceable*> _map;
  std::vector<std::pair<Component*, Component*>> _components;
};

Object* World::Instantiate(Object& original, Transform* parent) {
  Cloner cloner(*this, *_assets);
  return cloner.Clone(original, parent);
}

// There is no live original here: the tree is built from the template's JSON, and "/fields/root"
// makes reported pointers lead to the right place in its file.
Object* World::Instantiate(const Template& templ, Transform* parent) {
  TreeBuilder builder(*this, *_assets);
  Object* root =
      builder.Build(templ.Root(), parent, templ.FileName(), "/fields/root", _currentScene);
  builder.Finish();
  return root;
}

}  // namespace engine
