/*
 * Keeps the shader's name and number in step, and holds named floats and keywords in lists
 * searched from the front. Where a loaded list repeats a float's name, reading and setting both
 * use the first entry.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/render/ShaderGlobals.h"

namespace engine {

ENGINE_REGISTER_ASSET(Material)
ENGINE_REGISTER_ASSET(Sprite)

Material::Material() : _shaderId(ShaderGlobals::PropertyToID(_shader)) {}

void Material::SetShader(std::string s) {
  _shader = std::move(s);
  _shaderId = ShaderGlobals::PropertyToID(_shader);
}

void Material::OnLoaded() {
  // Loading through Visit fills `_shader` without going through SetShader, so the number still
  // belongs to the earlier name until this runs.
  _shaderId = ShaderGlobals::PropertyToID(_shader);
}

float Material::GetFloat(std::string_view name, float fallback) const {
  for (const auto& f : _floats) {
    if (f.name == name) return f.value;
  }
  return fallback;
}

void Material::SetFloat(std::string_view name, float value) {
  for (auto& f : _floats) {
    if (f.name == name) {
      f.value = value;
      return;
    }
  }
  _floats.push_back({std::string(name), value});
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

void Material::EnableKeyword(std::string_view keyword) {
  // The check keeps a keyword from being listed twice when it is enabled repeatedly.
  if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase_if(_keywords, [&](const std::string& k) { return k == keyword; });
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  if (&other == this) return;
  // Fields are copied one by one, so a new property has to be added here as well as in Visit.
  _shader = other._shader;
  _shaderId = other._shaderId;
  _color = other._color;
  _texture = other._texture;
  _textureScale = other._textureScale;
  _textureOffset = other._textureOffset;
  _transparent = other._transparent;
  _floats = other._floats;
  _keywords = other._keywords;
}

}  // namespace engine
