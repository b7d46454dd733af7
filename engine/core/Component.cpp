/*
 * Passes a component's requests on to its object, its world and the world's scheduler, handing
 * itself over as owner when it starts routines or timed calls. Apart from SetEnabled, these
 * methods use the object unchecked, so the component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
  return _object->GetTransform();
}
World& Component::GetWorld() const {
  return _object->GetWorld();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // The new flag is already stored; without an object, during construction or while inactive,
  // nothing more happens and the world is not told.
  if (!_object || _object->_constructing || !_object->ActiveInHierarchy()) return;
  if (enabled) {
    GetWorld().EnableComponent(*this);
  } else {
    GetWorld().DisableComponent(*this);
  }
}

void Component::SetLateUpdating(bool on) {
  GetWorld().SetLateUpdating(*this, on);
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && _awoken && !_destroyMarked && _object->_activeInHierarchy &&
         !_object->_destroyMarked;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // As on an inactive object, a routine cannot start on an object that is not running.
  if (!_object->ActiveInHierarchy() || _destroyMarked) return {};
  return GetWorld().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  GetWorld().GetScheduler().Stop(handle);
}
void Component::StopAllRoutines() {
  GetWorld().GetScheduler().StopAll(*this);
}

// Unlike StartRoutine, this passes the request on without checking that the object is active.
TimerHandle Component::CallAfter(std::function<void()> fn, float seconds) {
  return GetWorld().GetScheduler().CallAfter(*this, std::move(fn), seconds);
}

void Component::CancelCall(const TimerHandle& handle) {
  GetWorld().GetScheduler().Cancel(handle);
}

}  // namespace engine
