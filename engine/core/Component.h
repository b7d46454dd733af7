#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"

namespace engine {

class Fields;
class Object;
class Transform;
class World;

// Behaviour attached to an object. The world calls the hooks: Awake once the object is
// first active, OnEnable/OnDisable as it becomes active and enabled or stops being so,
// Start before the first Update, Update and LateUpdate every frame while active and
// enabled, OnDestroy when destruction takes effect (only if Awake ran).
class Component : public Referenceable {
 public:
  Component() = default;
  ~Component() override;

  virtual std::string_view TypeName() const = 0;
  // Authored fields, once, with their documented names.
  virtual void Visit(Fields& f) {}
  // Authoring rules across fields and objects (a bottle that waits for itself, a tape
  // listed twice), run once every field of the built tree is read, before any hook. Each
  // fault names a field of this component, or a JSON pointer below it ("_tapes/3").
  using ContentReport = std::function<void(std::string_view field, std::string message)>;
  virtual void CheckContent(const ContentReport& report) const {}

  Object& GetObject() const { return *_object; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Stepwise routines and timed calls belong to this component: they stop when it is
  // destroyed, and routines also stop when its object is deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  // Calls fn after `seconds` of game time.
  TimerHandle CallAfter(std::function<void()> fn, float seconds);
  void CancelCall(const TimerHandle& handle);

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}

  // Which of Update and LateUpdate the type has, so the frame calls only those. Types
  // declared without ENGINE_COMPONENT are assumed to have both.
  enum FramePhases : uint8_t { kUpdatePhase = 1, kLateUpdatePhase = 2 };
  virtual uint8_t Phases() const { return kUpdatePhase | kLateUpdatePhase; }
  template <class U, class L>
  static constexpr uint8_t PhasesOf(U, L) {
    return (std::is_same_v<U, void (Component::*)()> ? 0 : kUpdatePhase) |
           (std::is_same_v<L, void (Component::*)()> ? 0 : kLateUpdatePhase);
  }
  // A component whose LateUpdate has nothing to do for a while leaves the frame's list,
  // which costs the frame nothing then; on rejoining it runs after those already listed.
  void SetLateUpdating(bool on);

 private:
  friend class Object;
  friend class World;
  friend class TreeBuilder;
  friend class Cloner;

  Object* _object = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enabledCalled = false;  // OnEnable ran and OnDisable has not
  bool _destroyMarked = false;
  size_t _worldIndex = 0;
  size_t _updateIndex = 0;  // slots in the world's frame lists, when the type has the hook
  size_t _lateUpdateIndex = 0;
  static constexpr size_t kUnlisted = static_cast<size_t>(-1);
};

// Names the type for content files (register it in its .cpp with ENGINE_REGISTER_COMPONENT)
// and tells the world which per-frame hooks it has.
#define ENGINE_COMPONENT(Type)                                              \
  ENGINE_TYPE_NAME(Type)                                                    \
 protected:                                                                 \
  uint8_t Phases() const override {                                         \
    return ::engine::Component::PhasesOf(&Type::Update, &Type::LateUpdate); \
  }                                                                         \
                                                                            \
 private:

}  // namespace engine
