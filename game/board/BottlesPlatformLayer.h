/*
 * Holds one layer's authored data, which Visit fills in and the getters hand out. BottlesPlatform
 * reads the bottle list of each layer when the level starts.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/board/Bottle.h"
#include "game/board/BottlesLocationsOnLayer.h"
#include "game/data/BottlesConfigOnLayerHolder.h"
#include "game/data/BottlesGroupsOnLayerConfigHolder.h"

namespace game {

// One layer of a platform: its authored bottle records, its locations and the bottles the
// level template placed on it.
class BottlesPlatformLayer final : public engine::Component {
  ENGINE_COMPONENT(BottlesPlatformLayer)
 public:
  // Mutable on purpose of use: BottlesPlatform::BottlesTopToBottom passes on pointers to this very
  // vector, so a change made through them changes the layer, and they are valid only while the
  // layer lives.
  std::vector<engine::Ref<Bottle>>& BottlesInstances() { return _bottlesInstances; }
  const BottlesGroupsOnLayerConfigHolder& BottleGroupsConfigHolder() const {
    return _bottleGroupsConfigHolder;
  }
  const BottlesConfigOnLayerHolder& BottlesConfigHolder() const { return _bottlesConfigHolder; }
  // Null when no locations component is set.
  BottlesLocationsOnLayer* BottlesLocations() const { return _bottlesLocations.Get(); }

  void Visit(engine::Fields& f) override {
    f("_bottleGroupsConfigHolder", _bottleGroupsConfigHolder);
    f("_bottlesConfigHolder", _bottlesConfigHolder);
    f("_bottlesLocations", _bottlesLocations);
    f("_bottlesInstances", _bottlesInstances);
  }

 private:
  BottlesGroupsOnLayerConfigHolder _bottleGroupsConfigHolder;
  BottlesConfigOnLayerHolder _bottlesConfigHolder;
  engine::Ref<BottlesLocationsOnLayer> _bottlesLocations;
  std::vector<engine::Ref<Bottle>> _bottlesInstances;
};

}  // namespace game
