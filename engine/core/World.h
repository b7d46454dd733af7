#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class AssetStore;
class Localization;
class PreferenceStore;
class SceneManager;
class Template;
class World;

// The stages of World::Step that engine facilities hook into, in frame order.
enum class FrameStage {
  Input,         // 1: right after input is latched, before Start and Update
  SceneLoading,  // 1: a scene load in progress advances
  Routines,      // 4: after routines and timed calls
  Tweens,        // 5
  Animation,     // after tweens, before LateUpdate
  AfterLate,     // after LateUpdate
  WallClock,     // 7: after wall-clock continuations
  Render,        // 9
};

// A per-world facility stepped by the frame loop (tweens, animation, rendering, ...).
class WorldSystem {
 public:
  explicit WorldSystem(World& world) : _world(world) {}
  virtual ~WorldSystem() = default;
  virtual void OnStage(FrameStage stage) {}
  World& GetWorld() const { return _world; }

 private:
  World& _world;
};

// A small number per system type, so a world finds its instance by index.
size_t NewSystemSlot();
template <class T>
size_t SystemSlot() {
  static const size_t slot = NewSystemSlot();
  return slot;
}

// Services shared by a world's components. Missing ones get defaults (in-memory prefs,
// the shipped content folder, English) from the filler the scene layer installs.
struct WorldServices {
  const ClockSource* clock = nullptr;
  AssetStore* assets = nullptr;
  PreferenceStore* prefs = nullptr;
  Localization* localization = nullptr;
};

// Whatever a world holds on behalf of a host that left services out.
class OwnedServices {
 public:
  virtual ~OwnedServices() = default;
};
// Fills the missing services in and returns what owns them.
using ServiceDefaults = std::unique_ptr<OwnedServices> (*)(WorldServices& services);

class World {
 public:
  explicit World(WorldServices services = {});
  // Installed once, from a static initialiser of the layer that knows the defaults.
  static void SetServiceDefaults(ServiceDefaults defaults);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects.
  Object* CreateObject(std::string name, Transform* parent = nullptr);
  // Marks the object (and its children) or component; it goes at the end of the frame.
  void Destroy(Object* object);
  void Destroy(Component* component);
  void DontDestroyOnLoad(Object* object);
  // Copies a live object tree; references inside the copy point into the copy.
  Object* Instantiate(Object& original, Transform* parent = nullptr);
  // Builds a template's tree; returns null (and reports a content error) on failure.
  Object* Instantiate(const Template& templ, Transform* parent = nullptr);

  Object* Find(std::string_view name) const;  // first active root object of that name
  std::vector<Object*> RootObjects() const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : _components) {
      if (!c || c->_destroyMarked || c->_object->_constructing) continue;
      if (!includeInactive && !c->GetObject().ActiveInHierarchy()) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  // Every component of the type on objects active in the hierarchy, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (Component* c : _components) {
      if (!c || c->_destroyMarked || c->_object->_constructing) continue;
      if (!c->GetObject().ActiveInHierarchy()) continue;
      if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    }
    return found;
  }
  size_t ObjectCount() const { return _objects.size(); }

  // One frame, in the documented order. dt is unscaled seconds since the last frame.
  void Step(float dt);

  Time& GetTime() { return _time; }
  const Time& GetTime() const { return _time; }
  const ClockSource& Clock() const { return *_clock; }
  Random& GetRandom() { return _random; }
  Application& GetApplication() { return _application; }
  Input& GetInput() { return _input; }
  Scheduler& GetScheduler() { return *_scheduler; }
  // Defined by the scene loader, which core does not see; created on first use.
  SceneManager& Scenes();
  AssetStore& Assets() { return *_assets; }
  PreferenceStore& Prefs() { return *_prefs; }
  Localization& L10n() { return *_localization; }

  // The world's instance of a system, created on first use.
  template <class T>
  T& System() {
    if (T* found = FindSystem<T>()) return *found;
    auto s = std::make_unique<T>(*this);
    T& ref = *s;
    // After construction: a system's constructor may create the systems it uses.
    _systems.push_back(std::move(s));
    const size_t slot = SystemSlot<T>();
    if (slot >= _systemsBySlot.size()) _systemsBySlot.resize(slot + 1, nullptr);
    _systemsBySlot[slot] = &ref;
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    const size_t slot = SystemSlot<T>();
    return slot < _systemsBySlot.size() ? static_cast<T*>(_systemsBySlot[slot]) : nullptr;
  }

  // Used by the template builder: hooks of objects under construction wait for this.
  void FinishConstruction(Object& root);
  int CurrentScene() const { return _currentScene; }
  void SetCurrentScene(int scene) { _currentScene = scene; }
  // Destroys every root object of the given scene that does not survive scene loads.
  void DestroySceneObjects(int scene);

 private:
  friend class Object;
  friend class Component;

  void RegisterComponent(Component& c);
  void ActivateHierarchy(Object& obj);    // object became active in the hierarchy
  void DeactivateHierarchy(Object& obj);  // object stopped being active in the hierarchy
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void MarkForDestroy(Object& obj);
  void ProcessDestroyQueue();
  void RunStage(FrameStage stage);
  void Forget(Component& c);  // takes a destroyed component out of the frame lists
  void SetLateUpdating(Component& c, bool on);

  WorldServices _services;
  std::unique_ptr<SteadyClock> _ownClock;
  const ClockSource* _clock;
  Time _time;
  Random _random;
  Application _application;
  Input _input;
  std::unique_ptr<Scheduler> _scheduler;

  std::vector<std::unique_ptr<Object>> _objects;
  std::vector<Component*> _components;  // creation order; null where destroyed
  // The components whose type has Update or LateUpdate, in creation order; null where
  // destroyed.
  std::vector<Component*> _updating;
  std::vector<Component*> _lateUpdating;
  size_t _lateUpdateHoles = 0;
  std::vector<Component*> _pendingStart;
  std::vector<Component*> _startBatch;  // the ones being started now
  std::vector<Object*> _destroyObjects;
  std::vector<Component*> _destroyComponents;
  std::vector<std::unique_ptr<WorldSystem>> _systems;  // creation order, for the stages
  std::vector<WorldSystem*> _systemsBySlot;            // by SystemSlot<T>()
  int _currentScene = 0;
  bool _inStep = false;

  std::unique_ptr<OwnedServices> _ownServices;
  AssetStore* _assets;
  PreferenceStore* _prefs;
  Localization* _localization;
};

}  // namespace engine
