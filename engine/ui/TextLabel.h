#pragma once
#include <string>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A line or block of text in its rectangle. The renderer lays the glyphs out; this holds
// what to show and how.
class TextLabel : public Graphic {
  ENGINE_COMPONENT(TextLabel)
 public:
  const std::string& Text() const { return _text; }
  void SetText(std::string_view text) { _text.assign(text); }
  // Content path of the font ("Fonts/DejaVuSans-Bold").
  const std::string& Font() const { return _font; }
  void SetFont(std::string font) { _font = std::move(font); }
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  Alignment GetAlignment() const { return _alignment; }
  void SetAlignment(Alignment a) { _alignment = a; }
  // Breaks lines at the rectangle's width; otherwise text runs past it.
  bool Wrapping() const { return _wrapping; }
  void SetWrapping(bool v) { _wrapping = v; }

  void Visit(Fields& f) override;

 protected:
  std::string _text;
  std::string _font = "Fonts/DejaVuSans-Bold";
  float _fontSize = 40;
  Alignment _alignment = Alignment::MiddleCenter;
  bool _wrapping = true;
};

}  // namespace engine
