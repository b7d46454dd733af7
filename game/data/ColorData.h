#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"
#include "engine/render/Material.h"
#include "game/data/BottleTypeToMaterial.h"

namespace game {

// One colour of bottles and tapes. Bottles and tapes match by the identity of this record,
// never by its colour value or name. Its name is the asset's file name.
class ColorData final : public engine::Asset {
  ENGINE_ASSET(ColorData)
 public:
  const std::string& Name() const { return _name; }
  const engine::Color& Color() const { return _color; }
  const std::string& ColorSuffix() const { return _colorSuffix; }
  const engine::AssetRef<engine::Material>& TapeMaterial() const { return _tapeMaterial; }
  const engine::AssetRef<engine::Template>& SquirtVfx() const { return _squirtVfx; }
  // The symbol drawn on this colour's bottles, tapes and tray numbers for players who
  // tell colours apart poorly; every colour has its own shape.
  const engine::AssetRef<engine::Material>& Symbol() const { return _symbol; }
  const std::vector<BottleTypeToMaterial>& BottleTypeToMaterials() const {
    return _bottleTypeToMaterials;
  }
  // True when some entry names the kind.
  bool HasBottleType(std::string_view bottleTypeName) const;

  // Materials of the first entry for the kind; std::invalid_argument when none lists it.
  const engine::AssetRef<engine::Material>& ActiveMaterial(std::string_view bottleTypeName) const;
  const engine::AssetRef<engine::Material>& InactiveMaterial(std::string_view bottleTypeName) const;

  void Visit(engine::Fields& f) override;
  void OnLoaded() override;
  void CheckContent(const ContentReport& report) const override;

 private:
  const BottleTypeToMaterial& Entry(std::string_view bottleTypeName) const;

  std::string _name;
  engine::Color _color = engine::Color::White();
  std::string _colorSuffix;
  engine::AssetRef<engine::Material> _tapeMaterial;
  engine::AssetRef<engine::Template> _squirtVfx;
  engine::AssetRef<engine::Material> _symbol;
  std::vector<BottleTypeToMaterial> _bottleTypeToMaterials;
};

}  // namespace game
