#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/World.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextStyle.h"

namespace engine {

// The world's text: fonts found by name, glyphs rasterised on first use into one atlas
// shared by every font and size, and text laid out into glyph quads on it. Once a
// frame's glyphs are in the atlas, laying it out again neither rasterises nor allocates.
// Glyph images are made once per size band (sizes up to kExactSizes exactly, larger ones
// at steps kBandsPerOctave to the octave) and drawn at the text's own size, so text that
// grows in an animation does not make a set of images for every pixel size it passes.
// The same on every host; headless worlds lay text out too, they just draw nothing.
class TextSystem final : public WorldSystem {
 public:
  static constexpr int kExactSizes = 24;
  static constexpr int kBandsPerOctave = 12;

  explicit TextSystem(World& world);
  void OnStage(FrameStage stage) override;

  // The pixel size glyph images for text of `pixelSize` are made at: never smaller.
  static int ImageSize(int pixelSize);

  // `text` broken at `wrapWidth` pixels (none when 0 or less) between words and at
  // newlines, each line placed across the block by `lineAlign` (0 left, 0.5 centred, 1
  // right). The block stays valid until the next call.
  const TextBlock& Layout(const TextStyle& style, std::string_view text, int wrapWidth,
                          float lineAlign);
  // Pixels from one baseline to the next.
  int LineHeight(std::string_view font, int pixelSize);

  TextureHandle Texture(RenderBackend& backend, int page) { return _atlas.Texture(backend, page); }
  // Frees the atlas textures on their back end (before that back end goes).
  void Release() { _atlas.Release(); }

  FontLibrary& Fonts() { return _fonts; }
  GlyphAtlas& Atlas() { return _atlas; }
  // One line on the atlas's pages, glyph images and memory, for a run's closing report.
  std::string AtlasReport() const;
  // Glyphs with ink laid out so far without an image to draw (larger than a page).
  size_t DroppedGlyphs() const { return _droppedGlyphs; }
  // Code points no face had, drawn as a missing-glyph box, so far (the first is said).
  size_t MissingCodePoints() const { return _missing.size(); }

 private:
  // A face as drawn for a label's font: the label's own, or a face it falls back to,
  // sized by `scale` so its capitals stand as tall as the label's.
  struct FaceUse {
    int face = -1;
    float perUnit = 0;  // pixels per font unit at a 1 px em
  };
  struct CodeGlyph {
    int use = -1, glyph = 0;
    float advance = 0;  // pixels at a 1 px em
    bool ink = false;
  };
  struct Code {
    char32_t cp;
    size_t byte;
    CodeGlyph g;
  };
  struct Pen {
    int use, glyph;
    glm::ivec2 at;  // pen on the baseline, block pixels
  };

  // The code point's glyph for text in `face`: from it or the first script face that has
  // it, else a missing-glyph box, said once.
  const CodeGlyph& Glyph(int face, char32_t cp);
  int Use(int labelFace, int face);
  float Kerning(int use, int left, int right);
  float Advance(size_t i, size_t end, float pixelSize);
  float Measure(size_t begin, size_t end, float pixelSize);
  void BreakLines(int wrapWidth, float pixelSize);
  const GlyphAtlas::Glyph* Image(const Pen& pen, int imageSize, TextLayer layer, int outline);

  FontLibrary _fonts;
  GlyphAtlas _atlas;
  std::vector<FaceUse> _uses;
  std::unordered_map<uint64_t, int> _useOf;  // label face and face to their use
  std::unordered_map<uint64_t, CodeGlyph> _codeGlyphs;
  std::unordered_map<uint64_t, float> _kerning;
  std::unordered_set<char32_t> _missing;
  std::vector<Code> _codes;
  std::vector<Pen> _pens;
  TextBlock _block;
  FontFace::Coverage _coverage, _grown, _shadow;
  std::vector<float> _blur;
  size_t _droppedGlyphs = 0;
  bool _droppedSaid = false;
};

}  // namespace engine
