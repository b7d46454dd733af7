/*
 * Hands the label's settings to the visitor under fixed names, after those of the base graphic;
 * the font size also carries a range, 1 to 512.
 */
#include "engine/ui/TextLabel.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextLabel)

void TextLabel::Visit(Fields& f) {
  Graphic::Visit(f);
  f("_text", _text);
  f("_font", _font);
  f("_fontSize", _fontSize, Range{1.0f, 512.0f});
  f("_alignment", _alignment);
  f("_wrapping", _wrapping);
  f("_outlineWidth", _outlineWidth);
  f("_outlineColor", _outlineColor);
  f("_shadow", _shadow);
  f("_shadowColor", _shadowColor);
  f("_shadowOffset", _shadowOffset);
}

}  // namespace engine
