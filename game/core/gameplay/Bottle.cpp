/*
 * Tracks which bottles still block this one. Start works out the lock state and subscribes to the
 * BottleTakenEvent of each blocker; RemoveDependency then shortens _dependentOn, and emptying it
 * raises BottleUnlockedEvent. _isUnlocked caches whether that list is empty, so the methods that
 * change the list also call UpdateActive.
 */
#include "game/core/gameplay/Bottle.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "game/core/gameplay/TrayCell.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Bottle)

void Bottle::Visit(engine::Fields& f) {
  f("_dependentOn", _dependentOn);
  f("_scalePivot", _scalePivot);
  f("_colorName", _colorName);
  f("_colorData", _colorData);
  f("_bottleType", _bottleType);
  f("_bottleData", _bottleData);
  f("_capacity", _capacity);
  f("_tapeDestinationLocation", _tapeDestinationLocation);
  f("_takeOffAnimationsAmount", _takeOffAnimationsAmount);
  f("_exclamationMark", _exclamationMark);
  f("_bottleSquirtVfxContainer", _bottleSquirtVfxContainer);
}

void Bottle::Awake() {
  _leftCapacity = _capacity;
  if (_scalePivot) _initScale = _scalePivot->GetTransform().LocalScale();
  // A capacity of 4 gives steps of 25, so that four steps add up to 100.
  _bottleShrinkPerStep = 100.0f / static_cast<float>(_capacity);
}

void Bottle::Start() {
  if (_exclamationMark) _exclamationMark->SetActive(false);
  UpdateActive();
  // A copy, because _dependentOn shrinks during play while OnDestroy must still reach the blockers
  // subscribed to below.
  _dependentOnInitially = _dependentOn;
  for (auto& blocker : _dependentOn) {
    if (blocker) blocker->BottleTakenEvent.Subscribe(this, &Bottle::RemoveDependency);
  }
}

void Bottle::OnDestroy() {
  for (auto& blocker : _dependentOnInitially) {
    if (blocker) blocker->BottleTakenEvent.Unsubscribe(this, &Bottle::RemoveDependency);
  }
}

void Bottle::UpdateActive() {
  _isUnlocked = _dependentOn.empty();
}

// Unlocks without raising BottleUnlockedEvent. The subscriptions stay until OnDestroy; a blocker
// taken later is no longer found and changes nothing.
void Bottle::ClearDependencies() {
  _dependentOn.clear();
  UpdateActive();
}

void Bottle::UpdateDependencies(Bottle* bottle) {
  _dependentOn.emplace_back(bottle);
  UpdateActive();
}

void Bottle::RemoveDependency(Bottle* bottle) {
  auto it = std::find_if(_dependentOn.begin(), _dependentOn.end(),
                         [bottle](const engine::Ref<Bottle>& b) { return b.Get() == bottle; });
  // A bottle that is not listed ends here, so one that is already free does not announce its
  // unlocking again.
  if (it == _dependentOn.end()) return;
  _dependentOn.erase(it);
  UpdateActive();
  // Raised after UpdateActive, so listeners already see IsUnlocked() as true.
  if (_dependentOn.empty()) BottleUnlockedEvent.Invoke(this);
}

void Bottle::ShowExclamationMark() {
  if (_exclamationMark) _exclamationMark->SetActive(true);
}

}  // namespace game
