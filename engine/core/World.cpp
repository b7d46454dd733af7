/*
 * Owns a world's objects, runs their components' hooks and drives the frame. The frame lists hold
 * raw pointers, and each component remembers its positions in them. Destroy only marks and queues;
 * ProcessDestroyQueue later runs the closing hooks, frees the memory and closes the gaps, so a
 * hook may destroy things while Step walks a list. Hooks of objects under construction wait for
 * FinishConstruction.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace engine {

namespace {
// The static is created on the first call, so static initialisers in other source files can
// install the defaults whatever order they run in.
ServiceDefaults& InstalledDefaults() {
  static ServiceDefaults defaults = nullptr;
  return defaults;
}
}  // namespace

void World::SetServiceDefaults(ServiceDefaults defaults) {
  InstalledDefaults() = defaults;
}

size_t NewSystemSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

World::World(WorldServices services) : _services(services) {
  if (!services.clock) _ownClock = std::make_unique<SteadyClock>();
  _clock = services.clock ? services.clock : _ownClock.get();
  _scheduler = std::make_unique<Scheduler>(_time, *_clock);
  // One missing service is enough to call the filler. It writes into the local copy, so the
  // pointers below are read from that copy and not from _services.
  if (!services.assets || !services.prefs || !services.localization) {
    if (!InstalledDefaults()) throw std::logic_error("World: no default services are linked in");
    _ownServices = InstalledDefaults()(services);
  }
  _assets = services.assets;
  _prefs = services.prefs;
  _localization = services.localization;
}

World::~World() {
  // Objects first, with their hooks, so single instances clear themselves.
  for (auto& o : _objects) {
    if (!o->_transform.Parent()) Destroy(o.get());
  }
  ProcessDestroyQueue();
  // The slot table is emptied first, so FindSystem returns null instead of a dead system while the
  // systems are being destroyed.
  _systemsBySlot.clear();
  _systems.clear();
  _scheduler.reset();
  _components.clear();
  _objects.clear();
}

Object* World::CreateObject(std::string name, Transform* parent) {
  auto obj = std::make_unique<Object>(*this, std::move(name));
  Object* raw = obj.get();
  raw->_worldIndex = _objects.size();
  raw->_scene = _currentScene;
  _objects.push_back(std::move(obj));
  if (parent) {
    raw->_constructing = parent->GetObject()._constructing;
    raw->_transform.SetParent(parent, false);
  } else {
    raw->RefreshActiveInHierarchy();
  }
  return raw;
}

// The stored positions let Forget clear entries without a search. Forget asks for Phases again, so
// a component must give the same answer all its life.
void World::RegisterComponent(Component& c) {
  c._worldIndex = _components.size();
  _components.push_back(&c);
  const uint8_t phases = c.Phases();
  if (phases & Component::kUpdatePhase) {
    c._updateIndex = _updating.size();
    _updating.push_back(&c);
  }
  if (phases & Component::kLateUpdatePhase) {
    c._lateUpdateIndex = _lateUpdating.size();
    _lateUpdating.push_back(&c);
  }
}

// Entries are nulled rather than erased, so the positions held by other components stay right
// until ProcessDestroyQueue closes the gaps.
void World::Forget(Component& c) {
  _components[c._worldIndex] = nullptr;
  const uint8_t phases = c.Phases();
  if (phases & Component::kUpdatePhase) _updating[c._updateIndex] = nullptr;
  if ((phases & Component::kLateUpdatePhase) && c._lateUpdateIndex != Component::kUnlisted) {
    _lateUpdating[c._lateUpdateIndex] = nullptr;
    c._lateUpdateIndex = Component::kUnlisted;
  }
}

// Awake runs once in a component's life, even if the component itself is disabled, provided its
// object is active. Each flag is set before its hook, so a hook that leads back here does not run
// twice.
void World::EnableComponent(Component& c) {
  if (c._destroyMarked || c._object->_destroyMarked || !c._object->_activeInHierarchy) return;
  if (!c._awoken) {
    c._awoken = true;
    c.Awake();
    // Awake may have switched things off again.
    if (c._destroyMarked || !c._object->_activeInHierarchy) return;
  }
  if (c._enabled && !c._enabledCalled) {
    c._enabledCalled = true;
    c.OnEnable();
    // A component switched off and on again before its Start is listed twice; Step skips the
    // second entry because _started is set by then.
    if (!c._started) _pendingStart.push_back(&c);
  }
}

void World::DisableComponent(Component& c) {
  if (!c._enabledCalled) return;
  c._enabledCalled = false;
  c.OnDisable();
}

void World::ActivateHierarchy(Object& obj) {
  // Index loop: a hook may add components to this object.
  for (size_t i = 0; i < obj._components.size(); ++i) {
    // A hook of an earlier component may have deactivated the object; the remaining components
    // then wait for the next activation.
    if (!obj._activeInHierarchy) return;
    EnableComponent(*obj._components[i]);
  }
}

void World::DeactivateHierarchy(Object& obj) {
  for (size_t i = 0; i < obj._components.size(); ++i) {
    Component& c = *obj._components[i];
    _scheduler->StopAll(c);
    DisableComponent(c);
  }
}

void World::FinishConstruction(Object& root) {
  // Flags first for the whole tree, then hooks, so Awake sees a complete tree.
  std::vector<Object*> order;
  // Children are pushed in reverse so the first is popped first: a root with children Left and
  // Right gives root, Left, the descendants of Left, then Right. Awake and OnEnable run in that
  // order.
  std::vector<Object*> stack{&root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->_constructing = false;
    order.push_back(o);
    auto& ch = o->_transform.Children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->GetObject());
  }
  std::vector<Ref<Object>> refs(order.begin(), order.end());
  for (auto& r : refs) {
    if (r && r->_activeInHierarchy) ActivateHierarchy(*r);
  }
}

// Marks the whole subtree at once, so lookups skip it, but queues only the top. A child destroyed
// earlier in the frame has its own entry and is gone before its parent's turn.
void World::Destroy(Object* object) {
  if (!object || object->_destroyMarked) return;
  std::vector<Object*> stack{object};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->_destroyMarked = true;
    for (Transform* c : o->_transform.Children()) stack.push_back(&c->GetObject());
  }
  _destroyObjects.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->_destroyMarked) return;
  component->_destroyMarked = true;
  _destroyComponents.push_back(component);
}

void World::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  // DestroySceneObjects looks only at roots, so the flag has to sit on the root to keep the tree.
  object->_transform.Root()->GetObject()._survivesSceneLoad = true;
}

// Removal moves the last object into the gap, so among equal names the match is the first in
// storage, not necessarily the oldest.
Object* World::Find(std::string_view name) const {
  for (auto& o : _objects) {
    if (!o->_transform.Parent() && o->_activeInHierarchy && !o->_destroyMarked &&
        !o->_constructing && o->_name == name) {
      return o.get();
    }
  }
  return nullptr;
}

std::vector<Object*> World::RootObjects() const {
  std::vector<Object*> out;
  for (auto& o : _objects) {
    if (!o->_transform.Parent() && !o->_destroyMarked && !o->_constructing) {
      out.push_back(o.get());
    }
  }
  return out;
}

void World::DestroySceneObjects(int scene) {
  for (Object* o : RootObjects()) {
    if (o->_scene == scene && !o->_survivesSceneLoad) Destroy(o);
  }
}

// Repeats until both queues are empty, because OnDisable and OnDestroy may destroy more. Each
// queue is copied and cleared before its hooks run, so late additions are neither lost nor able to
// disturb the loop.
void World::ProcessDestroyQueue() {
  bool any = false;
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    any = true;
    // Refs, because destroying a parent may already have taken a queued child.
    std::vector<Ref<Component>> comps(_destroyComponents.begin(), _destroyComponents.end());
    _destroyComponents.clear();
    for (auto& r : comps) {
      if (!r) continue;
      Component* c = r.Get();
      if (c->_enabledCalled) DisableComponent(*c);
      if (c->_awoken) c->OnDestroy();
      if (!r) continue;
      _scheduler->StopAll(*c);
      _scheduler->CancelAll(*c);
      auto& list = c->_object->_components;
      Forget(*c);
      std::erase_if(_pendingStart, [c](Component* p) { return p == c; });
      auto it = std::find_if(list.begin(), list.end(), [c](auto& u) { return u.get() == c; });
      if (it != list.end()) list.erase(it);
    }

    std::vector<Ref<Object>> objs(_destroyObjects.begin(), _destroyObjects.end());
    _destroyObjects.clear();
    for (auto& r : objs) {
      if (!r) continue;
      // Whole subtree, parents before children.
      std::vector<Object*> subtree;
      std::vector<Object*> stack{r.Get()};
      while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (Transform* c : o->_transform.Children()) stack.push_back(&c->GetObject());
      }
      // Hooks run for the whole subtree before its objects are freed, so OnDestroy can still reach
      // relatives. A component that never awoke gets no OnDestroy.
      for (Object* o : subtree) {
        for (size_t i = 0; i < o->_components.size(); ++i) {
          Component& c = *o->_components[i];
          DisableComponent(c);
          if (c._awoken) c.OnDestroy();
        }
      }
      if (!r) continue;
      r->_transform.DetachFromParent();
      for (Object* o : subtree) {
        for (auto& c : o->_components) {
          _scheduler->StopAll(*c);
          _scheduler->CancelAll(*c);
          Forget(*c);
          Component* raw = c.get();
          std::erase_if(_pendingStart, [raw](Component* p) { return p == raw; });
        }
      }
      for (Object* o : subtree) {
        // Swap removal keeps _objects dense: with five objects and idx 1, the last moves from 4 to
        // 1 and its _worldIndex becomes 1.
        size_t idx = o->_worldIndex;
        std::unique_ptr<Object> owned = std::move(_objects[idx]);
        if (idx != _objects.size() - 1) {
          _objects[idx] = std::move(_objects.back());
          _objects[idx]->_worldIndex = idx;
        }
        _objects.pop_back();
        // Children were already detached logically; clear links so no one follows them.
        owned->_transform._children.clear();
        // Parents are freed first, so this pointer may be stale by the child's turn; it is cleared
        // before the child's destructor runs.
        owned->_transform._parent = nullptr;
      }
    }
  }
  // Holes left by components sitting out their late update are closed once they are many.
  const bool manyHoles = _lateUpdateHoles > 64 && _lateUpdateHoles * 2 > _lateUpdating.size();
  // Closing gaps shifts entries, so positions are renumbered or Forget would null the wrong
  // component. Without a destruction only the late list is closed, and only past the limit: 65
  // holes among 129 entries qualify (130 > 129), among 130 they do not.
  if (any) {
    std::erase(_components, nullptr);
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->_worldIndex = i;
    std::erase(_updating, nullptr);
    for (size_t i = 0; i < _updating.size(); ++i) _updating[i]->_updateIndex = i;
  }
  if (any || manyHoles) {
    std::erase(_lateUpdating, nullptr);
    for (size_t i = 0; i < _lateUpdating.size(); ++i) _lateUpdating[i]->_lateUpdateIndex = i;
    _lateUpdateHoles = 0;
  }
}

// Leaving takes effect at once, even during the LateUpdate loop, which skips nulls. Rejoining
// appends at the end, so the component loses its creation-order place and, if it rejoins during
// that loop, waits for the next frame.
void World::SetLateUpdating(Component& c, bool on) {
  if (!(c.Phases() & Component::kLateUpdatePhase) || c._destroyMarked) return;
  const bool listed = c._lateUpdateIndex != Component::kUnlisted;
  if (on == listed) return;
  if (on) {
    // Storage is kept when the list shrinks, so a steady frame that rejoins allocates nothing.
    c._lateUpdateIndex = _lateUpdating.size();
    _lateUpdating.push_back(&c);
  } else {
    _lateUpdating[c._lateUpdateIndex] = nullptr;
    c._lateUpdateIndex = Component::kUnlisted;
    ++_lateUpdateHoles;
  }
}

void World::RunStage(FrameStage stage) {
  // Indexed, with the size read each time, because a stage may create a system and so grow the
  // vector; the new system then gets this stage too.
  for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnStage(stage);
}

void World::Step(float dt) {
  _inStep = true;
  _time.BeginFrame(dt);
  // 1. input
  _input.Latch();
  RunStage(FrameStage::Input);
  RunStage(FrameStage::SceneLoading);
  // 2. Start, including components that start others
  while (!_pendingStart.empty()) {
    // Both lists keep their storage, so a steady frame that starts something allocates
    // nothing.
    _startBatch.swap(_pendingStart);
    for (Component* c : _startBatch) {
      // A component that is switched off is dropped from the batch, not kept; EnableComponent
      // queues it again when it comes back, as _started is still false.
      if (c->_started || !c->IsActiveAndEnabled()) continue;
      c->_started = true;
      c->Start();
    }
    _startBatch.clear();
  }
  // 3. Update, in creation order; components created now wait for the next frame
  const size_t count = _updating.size();
  for (size_t i = 0; i < count; ++i) {
    // Read by index, because a hook may add components and reallocate the vector.
    Component* c = _updating[i];
    if (c && c->_started && c->IsActiveAndEnabled()) c->Update();
  }
  // 4. routines and timed calls
  _scheduler->StepRoutinesAndTimers();
  RunStage(FrameStage::Routines);
  // 5. tweens
  RunStage(FrameStage::Tweens);
  RunStage(FrameStage::Animation);
  // 6. LateUpdate
  const size_t lateCount = _lateUpdating.size();
  for (size_t i = 0; i < lateCount; ++i) {
    Component* c = _lateUpdating[i];
    if (c && c->_started && c->IsActiveAndEnabled()) c->LateUpdate();
  }
  RunStage(FrameStage::AfterLate);
  // 7. wall-clock continuations
  _scheduler->StepWallClock();
  RunStage(FrameStage::WallClock);
  // 8. destruction
  ProcessDestroyQueue();
  // 9. drawing
  RunStage(FrameStage::Render);
  _inStep = false;
}

}  // namespace engine
