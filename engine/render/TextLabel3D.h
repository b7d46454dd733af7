#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace engine {

// A text label placed in the 3D scene (a node's level number, a counter on the belt):
// the renderer draws `Text` in the object's plane, facing its -Z, `Size` world units tall,
// with an optional outline `OutlineWidth` world units wide.
class TextLabel3D final : public Component {
  ENGINE_COMPONENT(TextLabel3D)
 public:
  enum class Alignment { Left = 0, Center = 1, Right = 2 };

  const std::string& Text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& c) { _color = c; }
  float Size() const { return _size; }
  void SetSize(float s) { _size = s; }
  Alignment GetAlignment() const { return _alignment; }
  void SetAlignment(Alignment a) { _alignment = a; }
  // Content path of the font ("Fonts/Mplus1-Black").
  const std::string& Font() const { return _font; }
  void SetFont(std::string font) { _font = std::move(font); }
  float OutlineWidth() const { return _outlineWidth; }
  void SetOutlineWidth(float w) { _outlineWidth = w; }
  const Color& OutlineColor() const { return _outlineColor; }
  void SetOutlineColor(const Color& c) { _outlineColor = c; }

  void Visit(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string _text;
  Color _color = Color::White();
  float _size = 1;
  Alignment _alignment = Alignment::Center;
  std::string _font = "Fonts/Mplus1-Black";
  float _outlineWidth = 0;
  Color _outlineColor{0.16f, 0.1f, 0.08f, 1};
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextLabel3D::Alignment, "Left", "Center", "Right")
