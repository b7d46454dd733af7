/*
 * Holds the booster definitions in a list whose position decides which booster each one describes,
 * so reordering entries reassigns them.
 */
#pragma once
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "game/data/BoosterData.h"

namespace game {

// Entry 0 describes Booster_1, entry 1 Booster_2, entry 2 Booster_3.
class BoostersCollection final : public engine::Asset {
  ENGINE_ASSET(BoostersCollection)
 public:
  // The least number of entries CheckContent accepts. BoosterType::None has no entry, so a
  // booster's index is its value minus 1.
  static constexpr size_t kBoosterCount = 3;

  const std::vector<engine::AssetRef<BoosterData>>& BoostersData() const { return _boostersData; }

  void Visit(engine::Fields& f) override { f("_boostersData", _boostersData); }
  void CheckContent(const ContentReport& report) const override;

 private:
  std::vector<engine::AssetRef<BoosterData>> _boostersData;
};

}  // namespace game
