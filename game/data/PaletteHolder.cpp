/*
 * Applies one theme by pushing each listed colour into its shared reference, and reports empty
 * lists or unset entries by field path when content is checked.
 */
#include "game/data/PaletteHolder.h"

#include <string>

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(PaletteHolder)

void PaletteHolder::UpdateGraphicsColorReferences() const {
  for (const auto& entry : _colorReferencesToColors) {
    // An entry without a reference is skipped, so a partly filled theme still applies the rest.
    if (entry.ColorReference) entry.ColorReference->SetColor(entry.Color);
  }
}

void PaletteHolder::CheckContent(const ContentReport& report) const {
  if (_paletteMats.empty()) report("/fields/_paletteMats", "expected the theme's materials");
  for (size_t i = 0; i < _paletteMats.size(); ++i) {
    // The path carries the zero-based index: an unset third material is reported at
    // /fields/_paletteMats/2.
    if (!_paletteMats[i])
      report("/fields/_paletteMats/" + std::to_string(i), "expected a material");
  }
  for (size_t i = 0; i < _colorReferencesToColors.size(); ++i) {
    if (!_colorReferencesToColors[i].ColorReference) {
      report("/fields/_colorReferencesToColors/" + std::to_string(i) + "/ColorReference",
             "expected a colour reference");
    }
  }
}

}  // namespace game
