#pragma once
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "game/data/BoosterData.h"
#include "game/data/BoosterType.h"

namespace game {

// Which definition a booster of the bar uses.
struct BoosterTypeToData {
  game::BoosterType BoosterType = BoosterType::None;
  engine::AssetRef<game::BoosterData> BoosterData;

  void Visit(engine::Fields& f) {
    f("BoosterType", BoosterType);
    f("BoosterData", BoosterData);
  }
};

}  // namespace game
