/*
 * Reads a font file whole into memory and answers metric, kerning and bitmap queries through
 * stb_truetype, whose function bodies this define places here; a second source file defining it
 * would clash at link time. Load is the way to get a face, and it fills the bytes, the parsed info
 * and the vertical metrics that the other methods read. Metrics stay in font units until
 * multiplied by the result of Scale, which Rasterize takes as well.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include "engine/text/FontFace.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return nullptr;
  }
  std::unique_ptr<FontFace> face(new FontFace());
  face->_file = file;
  face->_data.assign(std::istreambuf_iterator<char>(in), {});
  // The reader trusts the tables it is pointed at; a file too short for a header is
  // turned away before it looks.
  const int offset =
      face->_data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(face->_data.data(), 0);
  // The parsed info keeps a pointer into `_data`, so those bytes must not be resized or replaced
  // while the face lives.
  if (offset < 0 || !stbtt_InitFont(&face->_info, face->_data.data(), offset)) {
    error = file.string() + ": not a TrueType or OpenType font";
    return nullptr;
  }
  stbtt_GetFontVMetrics(&face->_info, &face->_ascent, &face->_descent, &face->_lineGap);
  return face;
}

float FontFace::Scale(float pixelSize) const {
  // For an em of 2048 units, a size of 32 pixels gives 32 / 2048 = 0.015625.
  return stbtt_ScaleForMappingEmToPixels(&_info, pixelSize);
}

float FontFace::CapHeight() const {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const int h = GlyphIndex('H');
  // Index 0 would measure the missing-glyph box instead of a letter. The box is in font units, so
  // scaling by a one-pixel em gives a share: 1400 units of 2000 is 0.7.
  if (h == 0 || !stbtt_GetGlyphBox(&_info, h, &x0, &y0, &x1, &y1)) return 0;
  return static_cast<float>(y1 - y0) * stbtt_ScaleForMappingEmToPixels(&_info, 1);
}

int FontFace::GlyphIndex(char32_t codePoint) const {
  return stbtt_FindGlyphIndex(&_info, static_cast<int>(codePoint));
}

int FontFace::Advance(int glyph) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&_info, glyph, &advance, &bearing);
  return advance;
}

bool FontFace::HasInk(int glyph) const {
  return !stbtt_IsGlyphEmpty(&_info, glyph);
}

int FontFace::Kerning(int left, int right) const {
  return stbtt_GetGlyphKernAdvance(&_info, left, right);
}

void FontFace::Rasterize(int glyph, float scale, Coverage& out) const {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&_info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  out.size = {std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  out.offset = {x0, y0};
  out.pixels.assign(static_cast<size_t>(out.size.x) * out.size.y, 0);
  if (out.pixels.empty() || stbtt_IsGlyphEmpty(&_info, glyph)) {
    out.size = glm::ivec2(0);
    out.pixels.clear();
    return;
  }
  // The stride equals the width, so rows are packed without padding, as GlyphAtlas::Add reads
  // them.
  stbtt_MakeGlyphBitmap(&_info, out.pixels.data(), out.size.x, out.size.y, out.size.x, scale, scale,
                        glyph);
}

}  // namespace engine
