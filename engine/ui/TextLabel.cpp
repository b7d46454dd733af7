#include "engine/ui/TextLabel.h"

#include <algorithm>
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
  f("_minFontSize", _minFontSize, Range{0.0f, 512.0f});
  f("_outlineWidth", _outlineWidth);
  f("_outlineColor", _outlineColor);
  f("_shadow", _shadow);
  f("_shadowColor", _shadowColor);
  f("_shadowOffset", _shadowOffset);
}

const TextBlock& LayOutLabel(TextSystem& text, const TextLabel& label, float width, float height,
                             float scale, float lineAlign) {
  const int full = static_cast<int>(std::lround(label.FontSize() * scale));
  const int floor = std::min(full, label.MinFontSize() > 0
                                       ? static_cast<int>(std::lround(label.MinFontSize() * scale))
                                       : full);
  const float roomX = width * scale + 0.5f, roomY = height * scale + 0.5f;
  const int wrapWidth = static_cast<int>(std::floor(width * scale));
  auto layOut = [&](int pixels, bool wrap) -> const TextBlock& {
    TextStyle style;
    style.font = label.Font();
    style.pixelSize = std::max(pixels, 1);
    // The outline keeps its share of the letters as they shrink.
    style.outline =
        static_cast<int>(std::lround(label.OutlineWidth() * scale * pixels / std::max(full, 1)));
    style.shadow = label.Shadow();
    return text.Layout(style, label.Text(), wrap ? wrapWidth : 0, lineAlign);
  };
  auto fits = [&](const TextBlock& b) { return b.size.x <= roomX && b.size.y <= roomY; };
  // The size a block of `pixels` would shrink to if it grew with its size, a pixel under.
  auto shrunk = [&](const TextBlock& b, int pixels, bool wrapped) {
    float share = b.size.x > 0 && !wrapped ? roomX / b.size.x : 1;
    if (b.size.y > 0)
      share = std::min(share, wrapped ? std::sqrt(roomY / b.size.y) : roomY / b.size.y);
    return std::min(pixels - 1, static_cast<int>(std::floor(pixels * share)));
  };

  // One line, shrinking toward the floor: each try measures how far it still is.
  int pixels = full;
  for (int tries = 0; tries < 4; ++tries) {
    const TextBlock& line = layOut(pixels, false);
    if (fits(line) || (pixels == floor && !label.Wrapping())) return line;
    if (pixels == floor) break;
    pixels = std::max(floor, shrunk(line, pixels, false));
  }
  if (!label.Wrapping()) return layOut(floor, false);
  // Lines at the width, from the full size down to the floor until they fit the height.
  pixels = full;
  for (int tries = 0; tries < 4; ++tries) {
    const TextBlock& lines = layOut(pixels, true);
    if (fits(lines) || pixels == floor) return lines;
    pixels = std::max(floor, shrunk(lines, pixels, true));
  }
  return layOut(floor, true);
}

}  // namespace engine
