#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/data/Fields.h"
#include "engine/render/Sprite.h"

namespace engine {

struct MaterialFloat {
  std::string name;
  float value = 0;
  void Visit(Fields& f) {
    f("name", name);
    f("value", value);
  }
};

// Surface description shared by every renderer that refers to it: changing a material
// (as palettes do) changes all of them at once.
class Material final : public Asset {
  ENGINE_ASSET(Material)
 public:
  Material();
  const std::string& Shader() const { return _shader; }
  void SetShader(std::string s);
  // The shader name as a small number (ShaderGlobals::PropertyToID), so drawing finds
  // its program without comparing names.
  int ShaderId() const { return _shaderId; }
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& c) { _color = c; }
  const AssetRef<Sprite>& Texture() const { return _texture; }
  void SetTexture(AssetRef<Sprite> t) { _texture = std::move(t); }
  glm::vec2 TextureOffset() const { return _textureOffset; }
  void SetTextureOffset(glm::vec2 o) { _textureOffset = o; }
  glm::vec2 TextureScale() const { return _textureScale; }
  void SetTextureScale(glm::vec2 s) { _textureScale = s; }
  bool Transparent() const { return _transparent; }
  void SetTransparent(bool t) { _transparent = t; }

  float GetFloat(std::string_view name, float fallback = 0) const;
  void SetFloat(std::string_view name, float value);
  bool IsKeywordEnabled(std::string_view keyword) const;
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  const std::vector<std::string>& Keywords() const { return _keywords; }
  const std::vector<MaterialFloat>& Floats() const { return _floats; }

  // Every property of `other` onto this one, keeping this material's identity.
  void CopyPropertiesFromMaterial(const Material& other);

  void OnLoaded() override;
  void Visit(Fields& f) override {
    f("_shader", _shader);
    f("_color", _color);
    f("_texture", _texture);
    f("_textureScale", _textureScale);
    f("_textureOffset", _textureOffset);
    f("_transparent", _transparent);
    f("_floats", _floats);
    f("_keywords", _keywords);
  }

 private:
  std::string _shader = "Lit";
  int _shaderId;
  Color _color = Color::White();
  AssetRef<Sprite> _texture;
  glm::vec2 _textureScale{1.0f};
  glm::vec2 _textureOffset{0.0f};
  bool _transparent = false;
  std::vector<MaterialFloat> _floats;
  std::vector<std::string> _keywords;
};

}  // namespace engine
