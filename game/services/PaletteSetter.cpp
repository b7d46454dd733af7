/*
 * Keeps itself registered as the scene's instance from Awake to OnDestroy, and in between pushes a
 * palette's material properties into the scene's own materials.
 */
#include "game/services/PaletteSetter.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PaletteSetter)

void PaletteSetter::Awake() {
  RegisterInstance();
}

void PaletteSetter::OnDestroy() {
  UnregisterInstance();
}

void PaletteSetter::SetColors(const PaletteHolder& paletteHolder) {
  const auto& source = paletteHolder.PaletteMats();
  // Pairs go by index: 5 scene materials against 3 in the palette give n = 3.
  const size_t n = std::min(_setMats.size(), source.size());
  for (size_t i = 0; i < n; ++i) {
    if (_setMats[i] && source[i]) _setMats[i]->CopyPropertiesFromMaterial(*source[i]);
  }
  paletteHolder.UpdateGraphicsColorReferences();
}

}  // namespace game
