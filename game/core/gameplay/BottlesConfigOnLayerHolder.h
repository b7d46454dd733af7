/*
 * Wraps a layer's list of single-bottle records so it can be visited as one field.
 */
#pragma once
#include <vector>

#include "engine/data/Fields.h"
#include "game/core/gameplay/BottleConfig.h"

namespace game {

struct BottlesConfigOnLayerHolder {
  std::vector<BottleConfig> BottlesConfigs;

  void Visit(engine::Fields& f) { f("BottlesConfigs", BottlesConfigs); }
};

}  // namespace game
