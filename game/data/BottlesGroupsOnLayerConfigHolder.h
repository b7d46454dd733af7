/*
 * Wraps a list of bottle groups, each with its own amount, so that it can be visited as one
 * object.
 */
#pragma once
#include <vector>

#include "engine/data/Fields.h"
#include "game/data/BottlesGroupConfig.h"

namespace game {

struct BottlesGroupsOnLayerConfigHolder {
  std::vector<BottlesGroupConfig> BottleGroupsConfigs;

  void Visit(engine::Fields& f) { f("BottleGroupsConfigs", BottleGroupsConfigs); }
};

}  // namespace game
