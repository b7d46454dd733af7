/*
 * Finds a colour record in the list by name or at random, returning a reference to the shared
 * record. An empty entry is skipped by name lookup but makes a random draw throw.
 */
#include "game/data/ColorDataCollection.h"

#include <stdexcept>
#include <string>

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(ColorDataCollection)

const ColorData& ColorDataCollection::DataByName(std::string_view name) const {
  for (const auto& c : _colorDatas) {
    if (c && c->Name() == name) return *c;
  }
  throw std::invalid_argument("no colour named \"" + std::string(name) + "\" in " + AssetPath());
}

const ColorData& ColorDataCollection::RandomData(engine::Random& random) const {
  if (_colorDatas.empty()) throw std::out_of_range("no colours in " + AssetPath());
  // The draw relies on Range leaving out its upper bound: three entries give index 0, 1 or 2. An
  // empty list must be refused first, as it has no valid index.
  const auto& c =
      _colorDatas[static_cast<size_t>(random.Range(0, static_cast<int>(_colorDatas.size())))];
  if (!c) throw std::invalid_argument("an empty colour entry in " + AssetPath());
  return *c;
}

void ColorDataCollection::CheckContent(const ContentReport& report) const {
  if (_colorDatas.empty()) report("/fields/_colorDatas", "expected at least one colour");
  for (size_t i = 0; i < _colorDatas.size(); ++i) {
    if (!_colorDatas[i]) report("/fields/_colorDatas/" + std::to_string(i), "expected a colour");
  }
}

}  // namespace game
