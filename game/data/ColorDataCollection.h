#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "game/data/ColorData.h"

namespace game {

class ColorDataCollection final : public engine::Asset {
  ENGINE_ASSET(ColorDataCollection)
 public:
  const std::vector<engine::AssetRef<ColorData>>& ColorDatas() const { return _colorDatas; }

  // First record of that exact name; std::invalid_argument when none carries it.
  const ColorData& DataByName(std::string_view name) const;
  // A record at a uniformly drawn index; std::out_of_range when the list is empty.
  const ColorData& RandomData(engine::Random& random) const;

  void Visit(engine::Fields& f) override { f("_colorDatas", _colorDatas); }
  void CheckContent(const ContentReport& report) const override;

 private:
  std::vector<engine::AssetRef<ColorData>> _colorDatas;
};

}  // namespace game
