#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A line or block of text in its rectangle. The renderer lays the glyphs out; this holds
// what to show and how. Outline width and shadow offset are in the same units as the
// font size.
class TextLabel : public Graphic {
  ENGINE_COMPONENT(TextLabel)
 public:
  const std::string& Text() const { return _text; }
  void SetText(std::string_view text) { _text.assign(text); }
  // Content path of the font ("Fonts/Mplus1-Black").
  const std::string& Font() const { return _font; }
  void SetFont(std::string font) { _font = std::move(font); }
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  Alignment GetAlignment() const { return _alignment; }
  void SetAlignment(Alignment a) { _alignment = a; }
  // Breaks lines at the rectangle's width; otherwise text runs past it.
  bool Wrapping() const { return _wrapping; }
  void SetWrapping(bool v) { _wrapping = v; }
  // The smallest size the text shrinks to before it wraps, so a longer language still fits
  // its rectangle (0: it keeps its size).
  float MinFontSize() const { return _minFontSize; }
  void SetMinFontSize(float size) { _minFontSize = size; }

  // A band of this width around the letters, drawn under them (0: none).
  float OutlineWidth() const { return _outlineWidth; }
  void SetOutlineWidth(float w) { _outlineWidth = w; }
  const Color& OutlineColor() const { return _outlineColor; }
  void SetOutlineColor(const Color& c) { _outlineColor = c; }
  // A soft copy of the (outlined) letters under them, moved by the offset (y up).
  bool Shadow() const { return _shadow; }
  void SetShadow(bool v) { _shadow = v; }
  const Color& ShadowColor() const { return _shadowColor; }
  glm::vec2 ShadowOffset() const { return _shadowOffset; }

  void Visit(Fields& f) override;

 protected:
  std::string _text;
  std::string _font = "Fonts/Mplus1-Bold";
  float _fontSize = 40;
  Alignment _alignment = Alignment::MiddleCenter;
  bool _wrapping = true;
  float _minFontSize = 0;
  float _outlineWidth = 0;
  Color _outlineColor{0.16f, 0.1f, 0.08f, 1};
  bool _shadow = false;
  Color _shadowColor{0, 0, 0, 0.35f};
  glm::vec2 _shadowOffset{0, -4};
};

class TextSystem;
struct TextBlock;

// The label's text laid out as the interface draws it: `scale` pixels to a canvas unit, in a
// rectangle of `width` by `height` canvas units, lines placed by `lineAlign`. Text too large
// for the rectangle first shrinks (down to the label's MinFontSize), then, when the label
// wraps, breaks into lines at the largest size whose lines fit; a height of infinity only
// bounds the width. The block stays valid until the next layout.
const TextBlock& LayOutLabel(TextSystem& text, const TextLabel& label, float width, float height,
                             float scale, float lineAlign);

}  // namespace engine
