/*
 * Joins a bottle's authored data, its current blockers and its remaining capacity in one component
 * that reports changes through events. Awake derives the working values from the authored fields,
 * and Start then sets the lock state and listens to the blockers. Other code reads the state
 * through the getters and edits the blocker list only through the methods below, which keep the
 * cached lock flag in step with it.
 */
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/core/data/BottleData.h"
#include "game/core/data/ColorData.h"

namespace game {

class TrayCell;

// One tappable bottle on a platform: blocked while any bottle it lists in _dependentOn is
// still on the board, free once the last of them has been taken.
class Bottle final : public engine::Component {
  ENGINE_COMPONENT(Bottle)
 public:
  engine::Event<Bottle*> BottleTakenEvent;
  engine::Event<Bottle*> BottleDestroyedEvent;
  engine::Event<Bottle*> BottleUnlockedEvent;

  bool IsUnlocked() const { return _isUnlocked; }
  const game::ColorData* ColorData() const { return _colorData.Get(); }
  const game::BottleData* BottleData() const { return _bottleData.Get(); }
  int LeftCapacity() const { return _leftCapacity; }
  int Capacity() const { return _capacity; }
  // Shrinks as blockers are taken, so it is the authored list only at the outset.
  const std::vector<engine::Ref<Bottle>>& DependentOn() const { return _dependentOn; }

  // Safe to repeat: it only recomputes the flag from the list and raises no event.
  void UpdateActive();
  void ClearDependencies();
  // Locks the bottle even if it was free. Start subscribes to the blockers listed at that moment,
  // so add them before it runs.
  void UpdateDependencies(Bottle* bottle);
  void RemoveDependency(Bottle* bottle);
  void ShowExclamationMark();

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The fields from here to _bottleSquirtVfxContainer pass through Visit; those after it are
  // working state and do not.
  std::vector<engine::Ref<Bottle>> _dependentOn;
  engine::Ref<engine::Object> _scalePivot;
  std::string _colorName;
  engine::AssetRef<game::ColorData> _colorData;
  std::string _bottleType;
  engine::AssetRef<game::BottleData> _bottleData;
  int _capacity = 0;
  engine::Ref<engine::Object> _tapeDestinationLocation;
  int _takeOffAnimationsAmount = 3;
  engine::Ref<engine::Object> _exclamationMark;
  engine::Ref<engine::Object> _bottleSquirtVfxContainer;

  std::vector<engine::Ref<Bottle>> _dependentOnInitially;
  engine::Ref<TrayCell> _occupiedTrayCell;
  // Stays at 1 when there is no _scalePivot to read it from.
  glm::vec3 _initScale{1.0f};
  float _bottleShrinkPerStep = 0;
  // 0 until Awake copies _capacity into it.
  int _leftCapacity = 0;
  bool _isUnlocked = false;
};

}  // namespace game
