#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>
#include <glm/glm.hpp>

namespace engine {

// One font file (TrueType or OpenType outlines) read into memory: its metrics in font
// units and its glyphs' coverage at any size.
class FontFace {
 public:
  // Null with a message naming the file when it cannot be read or is no font.
  static std::unique_ptr<FontFace> Load(const std::filesystem::path& file, std::string& error);

  const std::filesystem::path& File() const { return _file; }
  // Font units to pixels at a size given as the em height in pixels.
  float Scale(float pixelSize) const;
  int Ascent() const { return _ascent; }
  int Descent() const { return _descent; }  // below the baseline, negative
  int LineGap() const { return _lineGap; }
  // Height of the capitals ('H') as a share of the em, 0 when the font has no 'H'. Faces
  // drawn together are sized to match it.
  float CapHeight() const;

  // 0 (the font's missing-glyph box) when the font has no glyph for the code point.
  int GlyphIndex(char32_t codePoint) const;
  int Advance(int glyph) const;
  bool HasInk(int glyph) const;
  // Pair adjustment from the font's kerning tables, 0 when it has none.
  int Kerning(int left, int right) const;

  // A glyph's coverage (one byte per pixel, rows top down) and where its top left lies
  // from the pen on the baseline (y down). Empty for glyphs without ink (a space).
  struct Coverage {
    std::vector<uint8_t> pixels;
    glm::ivec2 size{0}, offset{0};
  };
  void Rasterize(int glyph, float scale, Coverage& out) const;

 private:
  FontFace() = default;

  std::filesystem::path _file;
  std::vector<unsigned char> _data;
  stbtt_fontinfo _info{};
  int _ascent = 0, _descent = 0, _lineGap = 0;
};

}  // namespace engine
