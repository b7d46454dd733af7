/*
 * Turns a string into positioned glyph quads, filling a glyph atlas on the way. A layout call
 * decodes the text into codes with their glyphs and advances, breaks these into lines, sets a pen
 * for each inked glyph, then asks for one atlas image per pen and layer. Glyph choices, face
 * scales and kerning are cached at a 1 px em, so one entry serves every text size. The code, pen,
 * coverage and block buffers are members reused from call to call, so a layout overwrites the
 * result of the one before. Line ends are code indices while lines are built and become byte
 * offsets once the pens are set.
 */
#include "engine/text/TextSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/AssetStore.h"
#include "engine/text/Utf8Reader.h"

namespace engine {

namespace {

// These caps keep the cache key in Image within its fields: a 512 px text uses 513 px images,
// which fit twelve bits, and an outline of 64, slightly enlarged for its size band, fits eight.
constexpr int kMaxPixelSize = 512;
constexpr int kMaxOutline = 64;

// Blur radius in image pixels: 48 gives 2, and the floor of 1 keeps small text's shadow soft,
// where the division would give 0.
int ShadowBlur(int pixelSize) {
  return std::max(1, pixelSize / 24);
}

// Largest of each run of 2 × `half` + 1 values of `row` around each place (zero past its
// ends), in time linear in the row whatever the run (prefix and suffix maxima by block).
void RunMax(const std::vector<uint8_t>& row, int half, std::vector<uint8_t>& out,
            std::vector<uint8_t>& prefix, std::vector<uint8_t>& suffix) {
  // Places are counted in a row padded by `half` zeros at both ends, so the window around x is
  // simply x to x + k - 1 and needs no edge cases.
  const int n = static_cast<int>(row.size()), k = 2 * half + 1, m = n + 2 * half;
  auto at = [&](int i) { return i >= half && i < n + half ? row[i - half] : uint8_t{0}; };
  prefix.resize(m);
  suffix.resize(m);
  // prefix[i] is the largest value from the start of i's block of k up to i; suffix[i] below is
  // the largest from i to the block's end.
  for (int i = 0; i < m; ++i) prefix[i] = i % k == 0 ? at(i) : std::max(prefix[i - 1], at(i));
  for (int i = m - 1; i >= 0; --i)
    suffix[i] = i % k == k - 1 || i == m - 1 ? at(i) : std::max(suffix[i + 1], at(i));
  out.resize(n);
  // A window of k values touches at most two blocks, so one suffix and one prefix cover it. With
  // half 1 and x 1 the window is 1 to 3: suffix[1] covers 1 and 2, prefix[3] covers 3.
  for (int x = 0; x < n; ++x) out[x] = std::max(suffix[x], prefix[x + k - 1]);
}

// The letters grown by `radius` pixels: each pixel takes the strongest coverage within a
// disc of that radius, so the outline keeps the letters' soft edge. The disc is one run
// per row offset, so the cost grows with the radius, not its square.
void Dilate(const FontFace::Coverage& in, int radius, FontFace::Coverage& out) {
  // One pixel more than the radius, so the grown shape keeps a blank border and the rows written
  // at y + pad ± dy stay inside the image.
  const int pad = radius + 1;
  out.size = in.size + 2 * pad;
  out.offset = in.offset - pad;
  out.pixels.assign(static_cast<size_t>(out.size.x) * out.size.y, 0);
  std::vector<uint8_t> row(out.size.x), grown, prefix, suffix;
  for (int y = 0; y < in.size.y; ++y) {
    std::fill(row.begin(), row.end(), 0);
    std::copy_n(&in.pixels[static_cast<size_t>(y) * in.size.x], in.size.x, &row[pad]);
    for (int dy = 0; dy <= radius; ++dy) {
      // The half pixel rounds the disc out. For radius 2 the half-widths at row offsets 0, 1 and 2
      // are 2, 2 and 1.
      const float r = radius + 0.5f;
      RunMax(row, static_cast<int>(std::sqrt(r * r - float(dy * dy))), grown, prefix, suffix);
      for (int sign : {1, -1}) {
        // Offset 0 is the row itself, so it has no mirrored row to write.
        if (dy == 0 && sign < 0) break;
        uint8_t* dst = &out.pixels[static_cast<size_t>(y + pad + sign * dy) * out.size.x];
        for (int x = 0; x < out.size.x; ++x) dst[x] = std::max(dst[x], grown[x]);
      }
    }
  }
}

// Two box blurs each way, close enough to a Gaussian for a shadow.
void Blur(const FontFace::Coverage& in, int radius, FontFace::Coverage& out,
          std::vector<float>& work) {
  // Each pass spreads ink by `radius`, and each direction gets two passes, so this margin holds
  // the whole spread.
  const int pad = 2 * radius;
  out.size = in.size + 2 * pad;
  out.offset = in.offset - pad;
  const int w = out.size.x, h = out.size.y;
  // One allocation holds two images: `a` is read and `b` written in each pass, as a blur in place
  // would read values it had already changed.
  work.assign(static_cast<size_t>(w) * h * 2, 0);
  float* a = work.data();
  float* b = a + static_cast<size_t>(w) * h;
  for (int y = 0; y < in.size.y; ++y)
    for (int x = 0; x < in.size.x; ++x)
      a[(y + pad) * w + x + pad] = in.pixels[static_cast<size_t>(y) * in.size.x + x];
  // The divisor stays the full run even where the sum is cut at an edge, so pixels outside count
  // as zero. With radius 1, a lone 255 becomes 85, 85, 85 after one pass.
  const float norm = 1.0f / (2 * radius + 1);
  for (int pass = 0; pass < 4; ++pass) {
    const bool across = pass % 2 == 0;
    // One loop serves both directions: `step` is the distance between neighbours along a line, 1
    // across and a whole row down.
    const int n = across ? w : h, lines = across ? h : w, step = across ? 1 : w;
    for (int l = 0; l < lines; ++l) {
      const float* src = a + (across ? l * w : l);
      float* dst = b + (across ? l * w : l);
      for (int i = 0; i < n; ++i) {
        float sum = 0;
        for (int k = std::max(i - radius, 0); k <= std::min(i + radius, n - 1); ++k)
          sum += src[k * step];
        dst[i * step] = sum * norm;
      }
    }
    // The newest result is in `a` after every pass, including the last, which is why the bytes are
    // read from there.
    std::swap(a, b);
  }
  out.pixels.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < out.pixels.size(); ++i)
    out.pixels[i] = static_cast<uint8_t>(std::clamp(a[i] + 0.5f, 0.0f, 255.0f));
}

}  // namespace

int TextSystem::ImageSize(int pixelSize) {
  if (pixelSize <= kExactSizes) return pixelSize;
  // Steps a twelfth of an octave apart from kExactSizes up, rounded to whole pixels: the
  // first at or above, so a size on a step is its own band.
  auto step = [](int k) {
    return static_cast<int>(std::lround(kExactSizes * std::exp2(double(k) / kBandsPerOctave)));
  };
  // The logarithm gives the last step at or below the size before rounding, and the loop climbs
  // from there. For 31 it starts at k = 4, which rounds to 30, and stops at k = 5 with 32.
  int k =
      static_cast<int>(std::floor(kBandsPerOctave * std::log2(pixelSize / double(kExactSizes))));
  while (step(k) < pixelSize) ++k;
  return step(k);
}

void TextSystem::OnStage(FrameStage stage) {
  if (stage == FrameStage::Input) _atlas.BeginFrame();
}

TextSystem::TextSystem(World& world) : WorldSystem(world), _fonts(world.Assets().Root()) {}

int TextSystem::Use(int labelFace, int face) {
  // The pair is ordered: a face borrowed for one label font can need another scale under a
  // different one, so each pairing has its own entry.
  const uint64_t key = (static_cast<uint64_t>(labelFace) << 32) | static_cast<uint32_t>(face);
  if (auto it = _useOf.find(key); it != _useOf.end()) return it->second;
  const FontFace& own = _fonts.Face(labelFace);
  const FontFace& f = _fonts.Face(face);
  // Capitals as tall as the label's, within reason: a face whose 'H' is odd keeps its size.
  float scale = 1;
  // Cap heights of 0.72 and 0.60 give 1.2; 0.7 and 0.5 would give 1.4 and are held to 1.25. A face
  // without a cap height leaves the scale at 1.
  if (face != labelFace && own.CapHeight() > 0 && f.CapHeight() > 0)
    scale = std::clamp(own.CapHeight() / f.CapHeight(), 0.8f, 1.25f);
  // Entries are only added, never moved or removed, because cached glyphs, kerning keys and atlas
  // keys all hold indices into this list.
  _uses.push_back({face, f.Scale(1) * scale});
  return _useOf.emplace(key, static_cast<int>(_uses.size()) - 1).first->second;
}

// The result is cached per label face, missing glyphs included, so the search through the script
// faces runs once for each pair. Glyph index 0 means the face lacks the code point.
const TextSystem::CodeGlyph& TextSystem::Glyph(int face, char32_t cp) {
  const uint64_t key = (static_cast<uint64_t>(face) << 32) | cp;
  if (auto it = _codeGlyphs.find(key); it != _codeGlyphs.end()) return it->second;
  CodeGlyph g;
  int from = face;
  g.glyph = _fonts.Face(face).GlyphIndex(cp);
  // Control codes (a newline) have no glyph anywhere and draw nothing.
  const bool control = cp < ' ' || (cp >= 0x7F && cp < 0xA0);
  if (g.glyph == 0 && !control) {
    // Letters the label's face lacks come from the script faces, read on first need.
    std::string tried = _fonts.Face(face).File().filename().string();
    for (std::string_view name : FontLibrary::ScriptFaces()) {
      const int other = _fonts.FindOptional(name);
      if (other < 0 || other == face) continue;
      if (const int glyph = _fonts.Face(other).GlyphIndex(cp)) {
        from = other, g.glyph = glyph;
        break;
      }
      tried += ", " + _fonts.Face(other).File().filename().string();
    }
    // The insert must come before the size test: it records every missing code point for the
    // count, while only the first one is logged.
    if (g.glyph == 0 && _missing.insert(cp).second && _missing.size() == 1) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
      Log::Info("text: no font has " + std::string(hex) + " (tried " + tried +
                "); a missing-glyph box stands in for it and for any other such letter");
    }
  }
  // A box to show for it: the label face's missing glyph, or the first chain face's with ink.
  if (g.glyph == 0 && !control && !_fonts.Face(face).HasInk(0)) {
    for (std::string_view name : FontLibrary::ScriptFaces()) {
      const int other = _fonts.FindOptional(name);
      if (other >= 0 && _fonts.Face(other).HasInk(0)) {
        from = other;
        break;
      }
    }
  }
  g.use = Use(face, from);
  const FontFace& f = _fonts.Face(from);
  g.advance = static_cast<float>(f.Advance(g.glyph)) * _uses[g.use].perUnit;
  // A space is excluded by code, since a face without one would otherwise show its missing-glyph
  // box between words.
  g.ink = !control && cp != ' ' && f.HasInk(g.glyph);
  return _codeGlyphs.emplace(key, g).first->second;
}

float TextSystem::Kerning(int use, int left, int right) {
  // Twenty bits each for the left and right glyph, with the use above them; a glyph index must
  // stay below 2^20 for pairs to remain distinct.
  const uint64_t key =
      (static_cast<uint64_t>(use) << 40) | (static_cast<uint64_t>(left) << 20) | right;
  if (auto it = _kerning.find(key); it != _kerning.end()) return it->second;
  const FaceUse& u = _uses[use];
  const float k = static_cast<float>(_fonts.Face(u.face).Kerning(left, right)) * u.perUnit;
  return _kerning.emplace(key, k).first->second;
}

// The pen's move past code i of a line ending at `end`, kerned towards the next when both
// come from one face.
float TextSystem::Advance(size_t i, size_t end, float pixelSize) {
  const CodeGlyph& g = _codes[i].g;
  float a = g.advance;
  // Glyph indices from different faces cannot be paired. The bound at `end` keeps a line's width
  // independent of the text after its break.
  if (i + 1 < end && _codes[i + 1].g.use == g.use)
    a += Kerning(g.use, g.glyph, _codes[i + 1].g.glyph);
  return a * pixelSize;
}

// Kerning makes widths depend on neighbours, so BreakLines measures whole candidate lines instead
// of adding word widths. Layout steps its pen by the same Advance calls, so both agree.
float TextSystem::Measure(size_t begin, size_t end, float pixelSize) {
  float w = 0;
  for (size_t i = begin; i < end; ++i) w += Advance(i, end, pixelSize);
  return w;
}

// Greedy breaking, one outer turn per newline-ended stretch. A trailing newline yields a last
// empty line, which counts towards the block's height.
void TextSystem::BreakLines(int wrapWidth, float pixelSize) {
  auto& lines = _block.lines;
  const size_t n = _codes.size();
  auto push = [&](size_t begin, size_t end) {
    TextLine l;
    l.begin = begin;  // code indices until the block is done
    l.end = end;
    l.width = Measure(begin, end, pixelSize);
    lines.push_back(l);
  };
  size_t start = 0;
  while (true) {
    size_t stop = start;
    while (stop < n && _codes[stop].cp != '\n') ++stop;
    size_t lineBegin = start, lineEnd = start, word = start;
    bool any = false;
    while (true) {
      size_t wordEnd = word;
      while (wordEnd < stop && _codes[wordEnd].cp != ' ') ++wordEnd;
      // At 10 px a code and a wrap of 50, "aa bb cc" keeps "aa bb" at exactly 50 and moves "cc"
      // down. `any` stops a break before the first word, so a word wider than the wrap gets a line
      // of its own and is not split.
      if (wrapWidth > 0 && any && Measure(lineBegin, wordEnd, pixelSize) > wrapWidth) {
        push(lineBegin, lineEnd);
        lineBegin = word;
      }
      lineEnd = wordEnd;
      any = true;
      if (wordEnd >= stop) break;
      // Steps over the space, so a space at a break belongs to neither line; spaces inside a line
      // stay in its range.
      word = wordEnd + 1;
    }
    push(lineBegin, lineEnd);
    if (stop >= n) break;
    start = stop + 1;
  }
}

const GlyphAtlas::Glyph* TextSystem::Image(const Pen& pen, int imageSize, TextLayer layer,
                                           int outline) {
  // Letters ignore the outline, so texts with different outlines share the same fill images.
  const int radius = layer == TextLayer::Fill ? 0 : outline;
  const uint64_t key = (static_cast<uint64_t>(pen.use) << 56) |
                       (static_cast<uint64_t>(imageSize) << 44) |
                       (static_cast<uint64_t>(layer) << 42) |
                       (static_cast<uint64_t>(radius) << 34) | static_cast<uint32_t>(pen.glyph);
  if (const GlyphAtlas::Glyph* g = _atlas.Find(key)) return g;
  const FaceUse& use = _uses[pen.use];
  _fonts.Face(use.face).Rasterize(pen.glyph, use.perUnit * static_cast<float>(imageSize),
                                  _coverage);
  const FontFace::Coverage* image = &_coverage;
  if (radius > 0) {
    Dilate(_coverage, radius, _grown);
    image = &_grown;
  }
  // Runs after the growth, so the shadow of outlined text spreads from the outline's edge, not
  // from the letters.
  if (layer == TextLayer::Shadow) {
    Blur(*image, ShadowBlur(imageSize), _shadow, _blur);
    image = &_shadow;
  }
  const GlyphAtlas::Glyph* g = _atlas.Add(key, image->pixels.data(), image->size, image->offset);
  if (g->dropped && !_droppedSaid) {
    _droppedSaid = true;
    Log::Info("text: a glyph image of " + std::to_string(image->size.x) + "x" +
              std::to_string(image->size.y) + " pixels is larger than an atlas page of " +
              std::to_string(_atlas.PageSize()) + " and is not drawn");
  }
  return g;
}

std::string TextSystem::AtlasReport() const {
  const size_t mib = _atlas.Bytes() >> 20;
  return "text: glyph atlas " + std::to_string(_atlas.PageCount()) + " of at most " +
         std::to_string(GlyphAtlas::MaxPages) + " pages of " + std::to_string(_atlas.PageSize()) +
         " px square, " + std::to_string(mib) + " MiB in memory and as much on the GPU; " +
         std::to_string(_atlas.GlyphCount()) + " glyph images, pages reused " +
         std::to_string(_atlas.PagesReused()) + " times, started afresh " +
         std::to_string(_atlas.Restarts()) + " times";
}

int TextSystem::LineHeight(std::string_view font, int pixelSize) {
  const int face = _fonts.Find(font);
  if (face < 0) return 0;
  const FontFace& f = _fonts.Face(face);
  // Descent is subtracted, so it counts as negative below the baseline: 800, -200 and a gap of 100
  // at 0.02 px per unit give 22.
  return static_cast<int>(std::lround((f.Ascent() - f.Descent() + f.LineGap()) *
                                      f.Scale(static_cast<float>(pixelSize))));
}

const TextBlock& TextSystem::Layout(const TextStyle& style, std::string_view text, int wrapWidth,
                                    float lineAlign) {
  _block.size = glm::ivec2(0);
  _block.lines.clear();
  _block.glyphs.clear();
  const int face = text.empty() || style.pixelSize <= 0 ? -1 : _fonts.Find(style.font);
  if (face < 0) return _block;
  const int pixelSize = std::min(style.pixelSize, kMaxPixelSize);
  const int outline = std::clamp(style.outline, 0, kMaxOutline);
  const FontFace& f = _fonts.Face(face);
  const float scale = f.Scale(static_cast<float>(pixelSize));
  const float px = static_cast<float>(pixelSize);
  _block.lineHeight = LineHeight(style.font, pixelSize);
  _block.ascent = static_cast<int>(std::lround(f.Ascent() * scale));

  _codes.clear();
  for (Utf8Reader r(text); !r.Done();) {
    // Taken before Next moves the reader, so it is the code's first byte.
    const size_t at = r.Position();
    const char32_t cp = r.Next();
    _codes.push_back({cp, at, Glyph(face, cp)});
  }
  BreakLines(wrapWidth, px);

  float widest = 0;
  for (const TextLine& l : _block.lines) widest = std::max(widest, l.width);
  // Rounded up so the widest line fits; a width of 90.4 gives a block of 91.
  _block.size = {static_cast<int>(std::ceil(widest)),
                 _block.lineHeight * static_cast<int>(_block.lines.size())};
  _pens.clear();
  for (size_t n = 0; n < _block.lines.size(); ++n) {
    TextLine& l = _block.lines[n];
    l.x = static_cast<int>(std::lround((_block.size.x - l.width) * lineAlign));
    const int baseline = _block.ascent + static_cast<int>(n) * _block.lineHeight;
    float pen = static_cast<float>(l.x);
    for (size_t i = l.begin; i < l.end; ++i) {
      const CodeGlyph& g = _codes[i].g;
      // Glyphs start on whole pixels, so each atlas texel lands on one screen pixel.
      if (g.ink) _pens.push_back({g.use, g.glyph, {static_cast<int>(std::lround(pen)), baseline}});
      // The pen keeps its fraction and only the stored copy is rounded, so errors do not add up:
      // advances of 7.4 place glyphs at 0, 7 and 15, not 14.
      pen += Advance(i, l.end, px);
    }
    // This must follow the pen loop, which still needs code indices. An index past the last code
    // maps to the text's length.
    const size_t first = l.begin, last = l.end;
    l.begin = first < _codes.size() ? _codes[first].byte : text.size();
    l.end = last < _codes.size() ? _codes[last].byte : text.size();
  }
  // Images are made at the size band's top and drawn shrunk to the text's size; the
  // outline and shadow scale with them.
  const int imageSize = ImageSize(pixelSize);
  // Text of 62 px uses 64 px images, so shrink is 0.96875; an outline of 20 is made 21 wide and
  // drawn at about 20.3.
  const float shrink = static_cast<float>(pixelSize) / static_cast<float>(imageSize);
  const int imageOutline =
      outline == 0 ? 0 : std::max(1, static_cast<int>(std::lround(outline / shrink)));
  // Layers are the outer loop, so every shadow is listed before any letter and cannot cover a
  // neighbour drawn earlier.
  for (TextLayer layer : {TextLayer::Shadow, TextLayer::Outline, TextLayer::Fill}) {
    if (layer == TextLayer::Shadow && !style.shadow) continue;
    if (layer == TextLayer::Outline && outline == 0) continue;
    for (const Pen& p : _pens) {
      const GlyphAtlas::Glyph* g = Image(p, imageSize, layer, imageOutline);
      // Counts again for each layer and each layout, so the total is of quads left out, not of
      // distinct glyphs.
      _droppedGlyphs += g->dropped;
      if (g->size.x == 0) continue;
      PlacedGlyph q;
      // The offset is in image pixels and must shrink with the image, while the pen is already in
      // block pixels.
      q.min = glm::vec2(p.at) + glm::vec2(g->offset) * shrink;
      q.max = q.min + glm::vec2(g->size) * shrink;
      q.uvMin = g->uvMin;
      q.uvMax = g->uvMax;
      q.page = g->page;
      q.layer = layer;
      _block.glyphs.push_back(q);
    }
  }
  return _block;
}

}  // namespace engine
