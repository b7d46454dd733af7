/*
 * Loads one colour record, names it after its asset path and looks up its materials by bottle
 * kind. Both material getters go through Entry, so they share its first-match rule and its
 * exception. CheckContent reports gaps in the data by field path.
 */
#include "game/data/ColorData.h"

#include <stdexcept>

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(ColorData)

void ColorData::Visit(engine::Fields& f) {
  f("_color", _color);
  f("_colorSuffix", _colorSuffix);
  f("_tapeMaterial", _tapeMaterial);
  f("_squirtVfx", _squirtVfx);
  f("_symbol", _symbol);
  f("_bottleTypeToMaterials", _bottleTypeToMaterials);
}

void ColorData::OnLoaded() {
  const std::string& path = AssetPath();
  // With no slash, find_last_of gives npos and adding 1 wraps it to 0, so the whole path becomes
  // the name; "colors/Red" gives "Red". The name is empty until this has run.
  _name = path.substr(path.find_last_of('/') + 1);
}

bool ColorData::HasBottleType(std::string_view bottleTypeName) const {
  for (const auto& e : _bottleTypeToMaterials) {
    if (e.BottleTypeName == bottleTypeName) return true;
  }
  return false;
}

// The reference points into _bottleTypeToMaterials. Call HasBottleType first where a missing kind
// is acceptable.
const BottleTypeToMaterial& ColorData::Entry(std::string_view bottleTypeName) const {
  for (const auto& e : _bottleTypeToMaterials) {
    if (e.BottleTypeName == bottleTypeName) return e;
  }
  throw std::invalid_argument("colour \"" + _name + "\" has no materials for bottle kind \"" +
                              std::string(bottleTypeName) + "\"");
}

const engine::AssetRef<engine::Material>& ColorData::ActiveMaterial(
    std::string_view bottleTypeName) const {
  return Entry(bottleTypeName).ActiveMaterial;
}

const engine::AssetRef<engine::Material>& ColorData::InactiveMaterial(
    std::string_view bottleTypeName) const {
  return Entry(bottleTypeName).InactiveMaterial;
}

void ColorData::CheckContent(const ContentReport& report) const {
  if (!_tapeMaterial) report("/fields/_tapeMaterial", "expected a material for the tapes");
  for (size_t i = 0; i < _bottleTypeToMaterials.size(); ++i) {
    const auto& e = _bottleTypeToMaterials[i];
    // The index goes into the path, so the second entry's faults start with
    // "/fields/_bottleTypeToMaterials/1".
    const std::string at = "/fields/_bottleTypeToMaterials/" + std::to_string(i);
    if (e.BottleTypeName.empty()) report(at + "/BottleTypeName", "expected a bottle kind's name");
    if (!e.ActiveMaterial) report(at + "/ActiveMaterial", "expected a material");
    if (!e.InactiveMaterial) report(at + "/InactiveMaterial", "expected a material");
  }
}

}  // namespace game
