/*
 * Ties a transform, an active state and a list of owned components into one node, and offers typed
 * lookup over that node, its descendants or its ancestors. The lookups test each component with
 * dynamic_cast and reach other objects through the transform links and GetObject. Components
 * marked for destruction are passed over although they are still in the list. Active state is kept
 * twice: the object's own flag, and a cached result that also takes the parents into account.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A scene object: name, active flag, layer, one transform and owned components.
// Objects are created and destroyed through their World.
class Object final : public Referenceable {
 public:
  Object(World& world, std::string name);
  ~Object() override;

  World& GetWorld() const { return _world; }
  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  int Layer() const { return _layer; }
  // Clamps to 0..31, so -1 becomes 0 and 40 becomes 31.
  void SetLayer(int layer) { _layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  // True from Destroy until the destruction takes effect.
  bool IsDestroying() const { return _destroyMarked; }

  // Survives scene loads (applies to the root of this object's hierarchy).
  bool SurvivesSceneLoad() const;

  // The raw pointer is taken before the move, since ownership passes to the component list; the
  // caller must not delete it.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  Component* AttachComponent(std::unique_ptr<Component> component);

  // The first match in attachment order wins, and T may be a base class of the stored component.
  // Returns null when nothing matches.
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components) {
      if (c->_destroyMarked) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components) {
      if (c->_destroyMarked) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth first, this object first; inactive objects only when includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    // An inactive object has no active descendants, so the whole branch can be skipped here.
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.Children()) {
      if (T* t = child->GetObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  // Appends to out without clearing it, which lets the recursion collect the whole subtree into
  // one vector, parents before their children.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components) {
      if (c->_destroyMarked) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (Transform* child : _transform.Children()) {
      child->GetObject().GetComponentsInChildren<T>(out, includeInactive);
    }
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then up the parents.
  template <class T>
  T* GetComponentInParent() {
    // Active state is not considered here, so a component on an inactive parent is found too.
    for (Transform* t = &_transform; t; t = t->Parent()) {
      if (T* c = t->GetObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class TreeBuilder;
  friend class Cloner;

  void OnParentChanged();
  void RefreshActiveInHierarchy();

  World& _world;
  std::string _name;
  int _layer = 0;
  bool _activeSelf = true;
  // Starts false while _activeSelf starts true, so the first refresh under an active parent, or
  // with none, counts as a change.
  bool _activeInHierarchy = false;
  bool _destroyMarked = false;
  bool _survivesSceneLoad = false;
  bool _constructing = false;  // being built from a template: hooks wait until it is done
  int _scene = 0;
  size_t _worldIndex = 0;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
};

// Defined here rather than beside Component because the body needs the complete Object type.
template <class T>
T* Component::GetComponent() const {
  return _object->GetComponent<T>();
}

}  // namespace engine
