#pragma once
#include <string_view>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "game/data/BottleData.h"

namespace game {

class BottleDataCollection final : public engine::Asset {
  ENGINE_ASSET(BottleDataCollection)
 public:
  const std::vector<engine::AssetRef<BottleData>>& BottleDatas() const { return _bottleDatas; }

  // First kind of that exact type name; std::invalid_argument when none carries it.
  const BottleData& DataByName(std::string_view typeName) const;

  void Visit(engine::Fields& f) override { f("_bottleDatas", _bottleDatas); }
  void CheckContent(const ContentReport& report) const override;

 private:
  std::vector<engine::AssetRef<BottleData>> _bottleDatas;
};

}  // namespace game
