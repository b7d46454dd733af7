/*
 * Wraps a list of single-bottle records so that it can be visited as one object.
 */
#pragma once
#include <vector>

#include "engine/data/Fields.h"
#include "game/data/BottleConfig.h"

namespace game {

struct BottlesConfigOnLayerHolder {
  std::vector<BottleConfig> BottlesConfigs;

  void Visit(engine::Fields& f) { f("BottlesConfigs", BottlesConfigs); }
};

}  // namespace game
