#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "game/common/SceneSingleton.h"
#include "game/data/PaletteHolder.h"

namespace game {

// Recolours the scene's shared materials in place, so every renderer using them follows.
class PaletteSetter final : public engine::Component, public SceneSingleton<PaletteSetter> {
  ENGINE_COMPONENT(PaletteSetter)
 public:
  // Copies palette material i into scene material i, then updates the shared colour
  // references. Surplus palette materials are ignored; with too few, the scene materials
  // past the palette's end (and empty entries) keep their current look.
  void SetColors(const PaletteHolder& paletteHolder);

  const std::vector<engine::AssetRef<engine::Material>>& SetMats() const { return _setMats; }
  void Visit(engine::Fields& f) override { f("_setMats", _setMats); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<engine::AssetRef<engine::Material>> _setMats;
};

}  // namespace game
