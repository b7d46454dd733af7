/*
 * Joins components to their object and keeps the cached active state right down the hierarchy.
 * Attaching a component, toggling the object and changing its parent all depend on
 * _activeInHierarchy, which RefreshActiveInHierarchy recomputes from the own flag and the parent's
 * cached one.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"

namespace engine {

Object::Object(World& world, std::string name)
    : _world(world), _name(std::move(name)), _transform(*this) {}

Object::~Object() {
  // Components go first so their handles turn false before the object's.
  for (auto& c : _components) c->Invalidate();
  _components.clear();
  Invalidate();
}

void Object::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActiveInHierarchy();
}

bool Object::SurvivesSceneLoad() const {
  const Transform* t = &_transform;
  while (t->Parent()) t = t->Parent();
  return t->GetObject()._survivesSceneLoad;
}

Component* Object::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_object = this;
  _components.push_back(std::move(component));
  _world.RegisterComponent(*raw);
  if (!_constructing && _activeInHierarchy) _world.EnableComponent(*raw);
  return raw;
}

void Object::OnParentChanged() {
  RefreshActiveInHierarchy();
}

void Object::RefreshActiveInHierarchy() {
  Transform* parent = _transform.Parent();
  bool now = _activeSelf && (parent ? parent->GetObject()._activeInHierarchy : true);
  // An unchanged result ends the walk, because the children's states depend only on this one. An
  // inactive child under a parent being switched on stops here.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  // During construction only the flags spread down; the world is not told, so no hooks run yet.
  if (_constructing) {
    for (Transform* c : _transform.Children()) c->GetObject().RefreshActiveInHierarchy();
    return;
  }
  if (now) {
    _world.ActivateHierarchy(*this);
  } else {
    _world.DeactivateHierarchy(*this);
  }
  // Hooks may change the children, so walk a copy.
  std::vector<Transform*> children = _transform.Children();
  for (Transform* c : children) {
    if (c->Parent() == &_transform) c->GetObject().RefreshActiveInHierarchy();
  }
}

}  // namespace engine
