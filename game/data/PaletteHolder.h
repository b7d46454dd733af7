#pragma once
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "engine/render/Material.h"
#include "game/data/GraphicsColorReferenceToColor.h"

namespace game {

// One colour theme: materials index-matched with the scene's themed materials, and the
// colours of the shared colour references.
class PaletteHolder final : public engine::Asset {
  ENGINE_ASSET(PaletteHolder)
 public:
  const std::vector<engine::AssetRef<engine::Material>>& PaletteMats() const {
    return _paletteMats;
  }
  const std::vector<GraphicsColorReferenceToColor>& ColorReferencesToColors() const {
    return _colorReferencesToColors;
  }

  // Writes the theme's colours into the shared references, in order, so a later entry for
  // the same reference wins.
  void UpdateGraphicsColorReferences() const;

  void Visit(engine::Fields& f) override {
    f("_paletteMats", _paletteMats);
    f("_colorReferencesToColors", _colorReferencesToColors);
  }
  void CheckContent(const ContentReport& report) const override;

 private:
  std::vector<engine::AssetRef<engine::Material>> _paletteMats;
  std::vector<GraphicsColorReferenceToColor> _colorReferencesToColors;
};

}  // namespace game
