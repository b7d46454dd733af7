#include "engine/ui/TextLabel.h"

#include <cmath>

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/text/TextSystem.h"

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

const TextBlock& LayOutLabel(TextSystem& text, const TextLabel& label, float width, float scale,
                             float lineAlign) {
  TextStyle style;
  style.font = label.Font();
  style.pixelSize = static_cast<int>(std::lround(label.FontSize() * scale));
  style.outline = static_cast<int>(std::lround(label.OutlineWidth() * scale));
  style.shadow = label.Shadow();
  const int wrap = label.Wrapping() ? static_cast<int>(std::floor(width * scale)) : 0;
  return text.Layout(style, label.Text(), wrap, lineAlign);
}

}  // namespace engine
