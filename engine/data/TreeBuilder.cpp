/*
 * Builds objects from JSON nodes in two stages. Build walks a node and its children, creates
 * objects and components, places templates inside one another and records ids in scopes, but only
 * queues component fields in `_pending`. Finish then reads the queue in order, with a Resolver
 * looking up references in the scope stored with each entry, checks the results and runs the
 * hooks. The queue points into the JSON, so the nodes given to Build must stay alive and unchanged
 * until Finish. Faults are counted and reported while the build carries on with what it can still
 * use.
 */
#include "engine/data/TreeBuilder.h"

#include <unordered_map>

#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/data/JsonFields.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

using nlohmann::json;

namespace {
// Counts templates placed within templates, not children within nodes: depths 0 to 15 may place
// one, depth 16 may not.
constexpr int kMaxTemplateDepth = 16;
// Depth alone does not bound a template that places itself several times over.
constexpr int kMaxObjects = 20000;

// Gives a transform the Visit method that the field reader works through, so "transform" is read
// like a component's fields.
struct Placement {
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1.0f};
  void Visit(Fields& f) {
    f("position", position);
    f("rotation", rotation);
    f("scale", scale);
  }
};

bool IsNodeKey(const std::string& k) {
  static const char* keys[] = {"name",       "id",       "active",   "layer",    "transform",
                               "components", "children", "template", "overrides"};
  for (const char* key : keys) {
    if (k == key) return true;
  }
  return false;
}
}  // namespace

// Looks a reference up in steps: "shop/buyButton#FadeAnimation:1" is cut at '#', "shop" leads to
// the scope of the template placed there, "buyButton" is found among that scope's ids, and the
// second FadeAnimation on that node is the result. A null return comes with `error` filled in.
class TreeBuilder::Resolver final : public RefResolver {
 public:
  explicit Resolver(Scope& scope) : _scope(scope) {}
  Referenceable* Resolve(const json& value, const RefKind& kind, std::string& error) override {
    if (!value.is_string()) {
      error = "expected a reference as a node id string, got " + value.dump();
      return nullptr;
    }
    // The string views below point into this string, so it has to outlive them.
    const auto id = value.get<std::string>();
    Scope* scope = &_scope;
    std::string_view rest = id;
    // "node#Type" or "node#Type:1" names one of several components on a node.
    std::string_view component;
    if (size_t hash = rest.find('#'); hash != std::string_view::npos) {
      component = rest.substr(hash + 1);
      rest = rest.substr(0, hash);
    }
    // "outer/inner" walks into placed templates.
    for (size_t slash; (slash = rest.find('/')) != std::string_view::npos;) {
      auto it = scope->nested.find(std::string(rest.substr(0, slash)));
      if (it == scope->nested.end()) {
        error = "dangling reference \"" + id + "\": no placed template with that id";
        return nullptr;
      }
      scope = it->second;
      rest = rest.substr(slash + 1);
    }
    auto it = scope->ids.find(std::string(rest));
    if (it == scope->ids.end()) {
      error = "dangling reference \"" + id + "\": no node with that id";
      return nullptr;
    }
    // With nothing after '#', the lookup goes on as if the '#' were not there, and the kind of
    // reference picks the target from the node.
    if (!component.empty()) return PickComponent(*it->second, id, component, kind, error);
    Referenceable* target = kind.pick(*it->second);
    if (!target) {
      error = "node \"" + id + "\" has no " + std::string(kind.typeName);
    }
    return target;
  }

 private:
  static Referenceable* PickComponent(Object& node, const std::string& id,
                                      std::string_view component, const RefKind& kind,
                                      std::string& error) {
    std::string_view type = component;
    int index = 0;
    if (size_t colon = component.find(':'); colon != std::string_view::npos) {
      type = component.substr(0, colon);
      const std::string digits(component.substr(colon + 1));
      // Digits alone, and at most four of them, keep std::stoi from throwing: the largest number
      // is 9999.
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
          digits.size() > 4) {
        error = "reference \"" + id + "\": expected a component number after ':'";
        return nullptr;
      }
      index = std::stoi(digits);
    }
    int seen = 0;
    for (auto& c : node.Components()) {
      // `seen` grows only when the type matches. For index 1 the first match compares 0 and is
      // passed over, the second compares 1 and is taken.
      if (c->TypeName() != type || seen++ != index) continue;
      // The component named must also suit the field that refers to it; a later one of the same
      // type is not tried instead.
      if (!kind.accepts(c.get())) {
        error = "reference \"" + id + "\": " + std::string(type) + " is not a " +
                std::string(kind.typeName);
        return nullptr;
      }
      return c.get();
    }
    error = "reference \"" + id + "\": node has no " + std::string(type) +
            (index ? " number " + std::to_string(index) : std::string());
    return nullptr;
  }

  Scope& _scope;
};

TreeBuilder::TreeBuilder(World& world, AssetStore& assets) : _world(world), _assets(assets) {}
TreeBuilder::~TreeBuilder() = default;

void TreeBuilder::Error(const std::string& file, const std::string& pointer, std::string message) {
  ++_errors;
  _assets.Report({file, pointer, std::move(message)});
}

// Queues the root for Finish and returns it, or null when the node is not an object or the object
// limit is reached.
Object* TreeBuilder::Build(const json& node, Transform* parent, const std::string& file,
                           const std::string& pointer, int scene) {
  _scene = scene;
  Scope* scope = _sharedScope;
  if (!scope) {
    scope = &_scopes.emplace_back();
    // The first root's scope serves the later ones, so ShareIdsAcrossRoots has to be called before
    // the first Build. `_scopes` is a deque because scopes are kept by pointer and must not move
    // as more are added.
    if (_shareIds) _sharedScope = scope;
  }
  Object* root = BuildNode(node, parent, *scope, file, pointer, 0);
  if (root) _roots.push_back(root);
  return root;
}

// Gets the node's object either from the root of a placed template or by creating one, then
// applies the node's own keys to it. When a template cannot be placed, the node still becomes a
// plain object, so its children and ids are kept.
Object* TreeBuilder::BuildNode(const json& node, Transform* parent, Scope& scope,
                               const std::string& file, const std::string& pointer, int depth) {
  if (!node.is_object()) {
    Error(file, pointer, "expected an object node, got " + node.dump());
    return nullptr;
  }
  // An unknown key is reported but does not stop the node from being built.
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (!IsNodeKey(it.key())) Error(file, JsonPointerAppend(pointer, it.key()), "unknown key");
  }

  Object* obj = nullptr;
  auto templ = node.find("template");
  if (templ != node.end()) {
    std::shared_ptr<Template> t;
    if (!templ->is_string()) {
      Error(file, pointer + "/template", "expected a template path");
    } else if (depth >= kMaxTemplateDepth) {
      // Said once: a template placing itself several times would say it at every leaf.
      if (!_tooDeep) {
        Error(file, pointer + "/template",
              "templates placed too deep (a template placing itself?)");
      }
      _tooDeep = true;
    } else {
      t = _assets.Load<Template>(templ->get<std::string>());
      if (!t)
        Error(file, pointer + "/template", "no template \"" + templ->get<std::string>() + "\"");
    }
    if (t) {
      // Queued fields point into this template's JSON, so the builder holds on to it past the end
      // of this call.
      _keepAlive.push_back(t);
      // A placed template gets a scope of its own, so two copies of it can use the same ids
      // without a clash.
      _scopes.emplace_back();
      Scope& inner = _scopes.back();
      // From here faults carry the template's own file name and a pointer within that file.
      obj = BuildNode(t->Root(), parent, inner, t->FileName(), "/fields/root", depth + 1);
      // The node's id leads two ways: `nested` opens the template's inner ids for
      // "shop/buyButton", while `ids` below gives the placed root for plain "shop". Without an id
      // the inner nodes cannot be referred to from outside.
      if (auto id = node.find("id"); id != node.end() && id->is_string()) {
        scope.nested[id->get<std::string>()] = &inner;
      }
    }
  }
  // A placed root was already counted when it was built, so only a node that needs a new object is
  // tested.
  if (!obj && _objects >= kMaxObjects) {
    // Object 20001 is the first refused. The count then moves past the limit, so the message
    // appears once.
    if (_objects++ == kMaxObjects) {
      Error(file, pointer,
            "the tree builds more than " + std::to_string(kMaxObjects) +
                " objects (a template placing itself over and over?)");
    }
    return nullptr;
  }
  if (!obj) {
    ++_objects;
    std::string name = "Object";
    if (auto n = node.find("name"); n != node.end() && n->is_string()) name = n->get<std::string>();
    obj = _world.CreateObject(name, parent);
    // Marks the object as unfinished, as its components have no fields yet; Finish hands the roots
    // to FinishConstruction.
    obj->_constructing = true;
  }
  obj->_scene = _scene;

  if (auto id = node.find("id"); id != node.end()) {
    if (!id->is_string()) {
      // The first node to use an id keeps it; a second one is reported and references still lead
      // to the first.
      Error(file, pointer + "/id", "expected a string");
    } else if (!scope.ids.emplace(id->get<std::string>(), obj).second) {
      Error(file, pointer + "/id", "id \"" + id->get<std::string>() + "\" is used twice");
    }
  }
  // Order matters: overrides come last so that they can find the components and children just
  // added, and so that their fields are queued, and later read, after the ones they change.
  ApplyPlacement(*obj, node, file, pointer);
  AddComponents(*obj, node, scope, file, pointer);
  AddChildren(*obj, node, scope, file, pointer, depth);
  ApplyOverrides(*obj, node, scope, file, pointer);
  return obj;
}

// Runs on a placed root a second time, with the placing node's keys. A key that is absent changes
// nothing, so the template's own name, active state or layer stands.
void TreeBuilder::ApplyPlacement(Object& obj, const json& node, const std::string& file,
                                 const std::string& pointer) {
  if (auto n = node.find("name"); n != node.end()) {
    if (n->is_string()) {
      obj.SetName(n->get<std::string>());
    } else {
      Error(file, pointer + "/name", "expected a string");
    }
  }
  if (auto a = node.find("active"); a != node.end()) {
    if (a->is_boolean()) {
      obj.SetActive(a->get<bool>());
    } else {
      Error(file, pointer + "/active", "expected true or false");
    }
  }
  if (auto l = node.find("layer"); l != node.end()) {
    // Read wide, so 2^32 is not taken for layer 0.
    const bool inRange =
        l->is_number_unsigned()
            ? l->get<uint64_t>() <= 31
            : l->is_number_integer() && l->get<int64_t>() >= 0 && l->get<int64_t>() <= 31;
    if (inRange) {
      obj.SetLayer(static_cast<int>(l->get<int64_t>()));
    } else {
      Error(file, pointer + "/layer", "expected a layer number 0..31");
    }
  }
  if (auto t = node.find("transform"); t != node.end()) {
    Transform& tr = obj.GetTransform();
    // Starts from the transform as it is, so a template root with scale 2 keeps it when the
    // placing node gives just a position.
    Placement p{tr.LocalPosition(), tr.LocalRotation(), tr.LocalScale()};
    JsonFieldReader::Options o;
    o.file = file;
    o.pointer = pointer + "/transform";
    o.partial = true;
    o.report = [this](ContentError e) {
      ++_errors;
      _assets.Report(std::move(e));
    };
    JsonFieldReader reader(*t, o);
    reader.ReadRoot(p);
    tr.SetLocal(p.position, p.rotation, p.scale);
  }
}

// Attaches the listed components in order and queues their fields. A faulty entry is skipped and
// the rest are still added; on a placed template they join the components already there.
void TreeBuilder::AddComponents(Object& obj, const json& node, Scope& scope,
                                const std::string& file, const std::string& pointer) {
  auto comps = node.find("components");
  if (comps == node.end()) return;
  if (!comps->is_array()) {
    Error(file, pointer + "/components", "expected a list of components");
    return;
  }
  for (size_t i = 0; i < comps->size(); ++i) {
    const json& cj = (*comps)[i];
    std::string cp = pointer + "/components/" + std::to_string(i);
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      Error(file, cp + "/type", "expected the component's type name");
      continue;
    }
    for (auto it = cj.begin(); it != cj.end(); ++it) {
      if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields") {
        Error(file, JsonPointerAppend(cp, it.key()),
              "unknown key (expected type, enabled, fields)");
      }
    }
    auto type = cj["type"].get<std::string>();
    auto c = TypeRegistry::Instance().CreateComponent(type);
    if (!c) {
      Error(file, cp + "/type", "unknown component type \"" + type + "\"");
      continue;
    }
    if (auto e = cj.find("enabled"); e != cj.end()) {
      if (e->is_boolean()) {
        c->_enabled = e->get<bool>();
      } else {
        Error(file, cp + "/enabled", "expected true or false");
      }
    }
    Component* raw = obj.AttachComponent(std::move(c));
    // Static because the queue keeps its address. A component without "fields" is queued too, so
    // it still goes through the reading and the content check in Finish.
    static const json kEmpty = json::object();
    auto f = cj.find("fields");
    // The last value, `partial`, is false here because these are the component's full fields; an
    // override queues true.
    _pending.push_back({raw, f == cj.end() ? &kEmpty : &*f, file, cp + "/fields", &scope, false});
  }
}

void TreeBuilder::AddChildren(Object& obj, const json& node, Scope& scope, const std::string& file,
                              const std::string& pointer, int depth) {
  auto children = node.find("children");
  if (children == node.end()) return;
  if (!children->is_array()) {
    Error(file, pointer + "/children", "expected a list of nodes");
    return;
  }
  for (size_t i = 0; i < children->size(); ++i) {
    // Children share their parent's scope and template depth. A child that returns null has
    // already been reported, so its siblings carry on.
    BuildNode((*children)[i], &obj.GetTransform(), scope, file,
              pointer + "/children/" + std::to_string(i), depth);
  }
}

// Takes keys such as "Shop/Button#Image": the part before '#' is a path below this object, the
// rest a type name. An empty path, as in "#Image", means the object itself.
void TreeBuilder::ApplyOverrides(Object& obj, const json& node, Scope& scope,
                                 const std::string& file, const std::string& pointer) {
  auto ov = node.find("overrides");
  if (ov == node.end()) return;
  if (!ov->is_object()) {
    Error(file, pointer + "/overrides", "expected an object of \"Path#Type\": {fields}");
    return;
  }
  for (auto it = ov->begin(); it != ov->end(); ++it) {
    std::string op = JsonPointerAppend(pointer + "/overrides", it.key());
    const std::string& key = it.key();
    size_t hash = key.find('#');
    if (hash == std::string::npos) {
      Error(file, op, "expected a key of the form \"Child/Path#ComponentType\"");
      continue;
    }
    std::string path = key.substr(0, hash), type = key.substr(hash + 1);
    Transform* t = path.empty() ? &obj.GetTransform() : obj.GetTransform().Find(path);
    if (!t) {
      Error(file, op, "no child \"" + path + "\" in the placed template");
      continue;
    }
    Component* target = nullptr;
    for (auto& c : t->GetObject().Components()) {
      // The first component of that type is taken. The text after '#' is compared whole, so the
      // ":1" form used in references does not select a second one here.
      if (c->TypeName() == type) {
        target = c.get();
        break;
      }
    }
    if (!target) {
      Error(file, op, "no " + type + " on \"" + (path.empty() ? obj.Name() : path) + "\"");
      continue;
    }
    // Queued with the placing node's scope, so references inside an override use the ids of the
    // file that wrote it, not those inside the template.
    _pending.push_back({target, &it.value(), file, op, &scope, true});
  }
}

// Reads the queue front to back, so a template's fields go in first and overrides replace them.
// Checks wait until the whole queue is read, and hooks until the checks are done. With `runHooks`
// false the fields are read and checked but FinishConstruction is not called.
void TreeBuilder::Finish(bool runHooks) {
  for (auto& p : _pending) {
    // A new resolver for each entry, since neighbouring entries may belong to different scopes.
    Resolver resolver(*p.scope);
    JsonFieldReader::Options o;
    o.file = p.file;
    o.pointer = p.pointer;
    o.partial = p.partial;
    o.assets = &_assets;
    o.refs = &resolver;
    o.report = [this](ContentError e) {
      ++_errors;
      _assets.Report(std::move(e));
    };
    JsonFieldReader reader(*p.fields, o);
    reader.ReadRoot(*p.component);
  }
  // Checked where each component's fields were last given: an override beats its template.
  std::unordered_map<Component*, size_t> last;
  // Later entries overwrite earlier ones: if a component is queued at 0 by its template and at 5
  // by an override, it is checked once, at 5, and faults name the override's file and pointer.
  for (size_t i = 0; i < _pending.size(); ++i) last[_pending[i].component] = i;
  for (size_t i = 0; i < _pending.size(); ++i) {
    const PendingFields& p = _pending[i];
    if (last[p.component] != i) continue;
    p.component->CheckContent([this, &p](std::string_view field, std::string message) {
      // A fault without a field name points at the fields as a whole.
      Error(p.file, field.empty() ? p.pointer : p.pointer + "/" + std::string(field),
            std::move(message));
    });
  }
  // The entries are spent, so a later Finish does not read them again.
  _pending.clear();
  if (runHooks) {
    for (Object* root : _roots) _world.FinishConstruction(*root);
  }
}

}  // namespace engine
