#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// What a laid-out glyph quad draws: the soft shadow under the letters, their outline, or
// the letters themselves. Blocks list their quads in this order.
enum class TextLayer : uint8_t { Shadow, Outline, Fill };

// One glyph image placed in a block: pixels from the block's top left (y down), the
// image's corners in its atlas page (v up).
struct PlacedGlyph {
  glm::vec2 min{0}, max{0};
  glm::vec2 uvMin{0}, uvMax{0};
  int page = 0;
  TextLayer layer = TextLayer::Fill;
};

// A line of a block: the bytes of the text it shows, its width in pixels and where it
// starts across the block.
struct TextLine {
  size_t begin = 0, end = 0;
  float width = 0;
  int x = 0;
};

// Text laid out at one pixel size: lines one line height apart, glyph quads by layer.
struct TextBlock {
  glm::ivec2 size{0};  // pixels: the widest line, and the lines' height
  int lineHeight = 0, ascent = 0;
  std::vector<TextLine> lines;
  std::vector<PlacedGlyph> glyphs;
};

}  // namespace engine
