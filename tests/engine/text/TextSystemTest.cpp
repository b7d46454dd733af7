#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/text/TextSystem.h"
#include "engine/text/Utf8Reader.h"
#include "tests/support/SampleTexts.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

constexpr std::string_view kDejaVu = "Fonts/DejaVuSans-Bold", kBlack = "Fonts/Mplus1-Black",
                           kBold = "Fonts/Mplus1-Bold";

// The last fill quad of a block: the last letter's image.
PlacedGlyph LastFill(const TextBlock& b) {
  for (size_t i = b.glyphs.size(); i-- > 0;)
    if (b.glyphs[i].layer == TextLayer::Fill) return b.glyphs[i];
  ADD_FAILURE() << "no letter drawn";
  return {};
}

// Whether the atlas texels under a quad hold any coverage.
bool HasInk(GlyphAtlas& atlas, const PlacedGlyph& g) {
  const Bitmap& page = atlas.PagePixels(g.page);
  const int n = atlas.PageSize();
  const int x0 = static_cast<int>(g.uvMin.x * n), x1 = static_cast<int>(g.uvMax.x * n);
  const int y0 = static_cast<int>((1 - g.uvMax.y) * n), y1 = static_cast<int>((1 - g.uvMin.y) * n);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (page.Pixels()[(static_cast<size_t>(y) * n + x) * 4 + 3] > 0) return true;
  return false;
}

std::vector<std::string> LineTexts(const TextBlock& b, std::string_view text) {
  std::vector<std::string> lines;
  for (const TextLine& l : b.lines) lines.emplace_back(text.substr(l.begin, l.end - l.begin));
  return lines;
}

class TextSystemTest : public ::testing::Test {
 protected:
  const TextBlock& Lay(std::string_view font, int size, std::string_view text, int wrap = 0,
                       float align = 0) {
    return text_.Layout({font, size}, text, wrap, align);
  }
  testing_support::TestWorld w;
  TextSystem& text_ = w->System<TextSystem>();
};

// Line widths follow the fonts' own advances and kerning pairs (DejaVu Sans Bold: 2048
// units to the em; M+ 1 Black: 1000), and lines are the fonts' ascent to descent apart.
TEST_F(TextSystemTest, LinesAreAsWideAsTheFontsAdvancesAndKerningSay) {
  struct Case {
    std::string_view font;
    int size;
    const char* text;
    float units;  // advances plus kerning, in font units
    float unitsPerEm;
  };
  const Case cases[] = {
      {kDejaVu, 64, "A", 1585, 2048},
      {kDejaVu, 64, "AV", 1585 + 1585 - 139, 2048},
      {kDejaVu, 64, "To", 1397 + 1407 - 272, 2048},
      {kDejaVu, 64, "A A", 1585 + 713 + 1585, 2048},
      {kBlack, 100, "AV", 732 + 712 - 60, 1000},
      {kBlack, 100, "Te", 668 + 583 - 135, 1000},
      {kBlack, 100, "e1", 583 + 660, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextBlock& b = Lay(c.font, c.size, c.text);
    ASSERT_EQ(b.lines.size(), 1u);
    EXPECT_NEAR(b.lines[0].width, c.units * c.size / c.unitsPerEm, 0.01f);
    EXPECT_EQ(b.size.x, static_cast<int>(std::ceil(b.lines[0].width)));
  }
  EXPECT_EQ(text_.LineHeight(kDejaVu, 64), 75);   // (1901 + 483) / 2048 × 64 = 74.5
  EXPECT_EQ(text_.LineHeight(kBlack, 100), 145);  // (1160 + 288) / 1000 × 100
  EXPECT_EQ(Lay(kBlack, 100, "a\nb\nc").size.y, 3 * 145);
}

// Lines break between words where the next word would pass the width, and at newlines; a
// word wider than the width keeps a line of its own.
TEST_F(TextSystemTest, WrapsBetweenWordsAndAtNewlines) {
  const int two = static_cast<int>(std::ceil(Lay(kDejaVu, 20, "one two").lines[0].width));
  struct Case {
    const char* text;
    int wrap;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one two three", two, {"one two", "three"}},
      {"one two three", two - 2, {"one", "two", "three"}},
      {"one two three", 0, {"one two three"}},
      {"a\nb c", 0, {"a", "b c"}},
      {"a\n\nb", 0, {"a", "", "b"}},
      {"longword x", 10, {"longword", "x"}},
      {"trail\n", 0, {"trail", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.wrap));
    const TextBlock& b = Lay(kDejaVu, 20, c.text, c.wrap);
    EXPECT_EQ(LineTexts(b, c.text), c.lines);
    EXPECT_EQ(b.size.y, b.lineHeight * static_cast<int>(c.lines.size()));
  }
}

// Each line is placed across the block by the alignment: "AV" is 94.72 px wide at 64 px,
// "A" 49.53, so the block is 95 wide and the short line starts 0, 23 or 45 in.
TEST_F(TextSystemTest, LinesArePlacedAcrossTheBlockByAlignment) {
  const std::pair<float, int> cases[] = {{0, 0}, {0.5f, 23}, {1, 45}};
  for (auto [align, x] : cases) {
    SCOPED_TRACE(align);
    const TextBlock& b = Lay(kDejaVu, 64, "AV\nA", 0, align);
    ASSERT_EQ(b.lines.size(), 2u);
    EXPECT_EQ(b.size.x, 95);
    EXPECT_EQ(b.lines[0].x, 0);
    EXPECT_EQ(b.lines[1].x, x);
    // The second line's glyph quads start from its place.
    float left = 1e9f;
    for (const PlacedGlyph& g : b.glyphs)
      if (g.min.y > b.lineHeight) left = std::min(left, g.min.x);
    EXPECT_NEAR(left, x, 3);
  }
}

// A malformed sequence reads as one replacement character and what follows survives.
TEST(Utf8ReaderTest, MalformedSequencesReadAsOneReplacementEach) {
  constexpr char32_t R = Utf8Reader::Replacement;
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string codes;
  };
  const Case cases[] = {
      {"plain and multi-byte",
       "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       {'A', 0xE9, 0x20AC, 0x1F600}},
      {"stray continuation",
       "\x80"
       "A",
       {R, 'A'}},
      {"cut short by the end", "A\xE2\x82", {'A', R}},
      {"cut short by a letter",
       "\xE2\x82"
       "A",
       {R, 'A'}},
      {"overlong slash",
       "\xC0\xAF"
       "A",
       {R, 'A'}},
      {"surrogate", "\xED\xA0\x80", {R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R}},
      {"never a lead byte", "\xFF\xFE", {R, R}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::u32string got;
    for (Utf8Reader r(c.bytes); !r.Done();) got.push_back(r.Next());
    EXPECT_EQ(got, c.codes);
  }
}

// Invalid text lays out with a replacement glyph (from the fallback font where the
// chosen one has none) and keeps the letters around it.
TEST_F(TextSystemTest, InvalidTextDrawsAReplacementGlyph) {
  const TextBlock& b = Lay(kBlack, 40,
                           "A\xFF"
                           "B");
  EXPECT_EQ(b.glyphs.size(), 3u);
  const float width = b.lines[0].width;
  EXPECT_GT(width, Lay(kBlack, 40, "AB").lines[0].width + 10);
}

// The atlas keeps what it has: laying out the same letters again, in any order, adds
// nothing; a new size or an outline adds their images; full pages give way to new ones,
// every glyph inside its page.
TEST_F(TextSystemTest, AtlasReusesGlyphsAndGrowsByPages) {
  GlyphAtlas& atlas = text_.Atlas();
  Lay(kBlack, 40, "Level 12");
  const size_t first = atlas.GlyphCount();
  EXPECT_EQ(first, 6u);
  Lay(kBlack, 40, "12 leveL 21");
  EXPECT_EQ(atlas.GlyphCount(), first);
  Lay(kBlack, 41, "Level");
  EXPECT_EQ(atlas.GlyphCount(), first + 4);
  text_.Layout({kBlack, 40, 3, true}, "Level", 0, 0);
  EXPECT_EQ(atlas.GlyphCount(), first + 4 + 2 * 4);  // an outline and a shadow each

  atlas.Clear(128);
  const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const TextBlock& b = Lay(kBlack, 48, letters);
  ASSERT_EQ(b.glyphs.size(), 26u);
  EXPECT_GT(atlas.PageCount(), 2);
  for (const PlacedGlyph& g : b.glyphs) {
    EXPECT_GE(g.uvMin.x, 0);
    EXPECT_GE(g.uvMin.y, 0);
    EXPECT_LE(g.uvMax.x, 1);
    EXPECT_LE(g.uvMax.y, 1);
    EXPECT_NEAR((g.uvMax.x - g.uvMin.x) * 128, g.max.x - g.min.x, 1e-3f);
  }
  const int pages = atlas.PageCount();
  Lay(kBlack, 48, letters);
  EXPECT_EQ(atlas.PageCount(), pages);
}

// Sizes share glyph images by band: small sizes exactly, larger ones at the band's top
// (never below the size, at most a twelfth of an octave above), drawn shrunk to the text's
// own size while the layout keeps that size's advances. A title growing through a hundred
// pixel sizes makes a dozen sets of images, not a hundred.
TEST_F(TextSystemTest, SizesShareGlyphImagesByBand) {
  int last = 0;
  for (int size = 1; size <= 600; ++size) {
    const int image = TextSystem::ImageSize(size);
    SCOPED_TRACE(size);
    EXPECT_GE(image, size);
    EXPECT_LE(image, std::ceil(size * std::exp2(1.0 / TextSystem::kBandsPerOctave)));
    if (size <= TextSystem::kExactSizes) {
      EXPECT_EQ(image, size);
    }
    EXPECT_GE(image, last);
    EXPECT_EQ(TextSystem::ImageSize(image), image) << "a band's top is its own band";
    last = image;
  }

  GlyphAtlas& atlas = text_.Atlas();
  const int band = TextSystem::ImageSize(100);
  ASSERT_GT(band, 100);
  const std::vector<PlacedGlyph> top = Lay(kBlack, band, "Moves").glyphs;
  const size_t images = atlas.GlyphCount();
  const TextBlock& inBand = Lay(kBlack, 100, "Moves");
  EXPECT_EQ(atlas.GlyphCount(), images) << "100 px draws the band's images";
  ASSERT_EQ(inBand.glyphs.size(), top.size());
  const float shrink = 100.0f / band;
  for (size_t i = 0; i < top.size(); ++i) {
    EXPECT_EQ(inBand.glyphs[i].uvMin, top[i].uvMin);
    EXPECT_NEAR(inBand.glyphs[i].max.x - inBand.glyphs[i].min.x,
                (top[i].max.x - top[i].min.x) * shrink, 1e-3f);
  }
  const int width = inBand.size.x;
  EXPECT_LT(width, Lay(kBlack, band, "Moves").size.x) << "advances at 100 px";

  for (int size = 100; size <= 200; ++size) Lay(kBlack, size, "Moves");
  EXPECT_LE(atlas.GlyphCount(), images + 5 * (TextSystem::kBandsPerOctave + 1));
  EXPECT_EQ(text_.DroppedGlyphs(), 0u);
}

// An image larger than a page is never drawn; that is said once, naming the sizes, and
// counted.
TEST_F(TextSystemTest, AGlyphLargerThanAPageIsSaidAndCounted) {
  testing_support::LogCapture log;
  text_.Atlas().Clear(128);
  Lay(kBlack, 400, "WW");
  Lay(kBlack, 400, "W");
  EXPECT_EQ(text_.DroppedGlyphs(), 3u);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("larger than an atlas page of 128"), std::string::npos)
      << log.lines[0];
}

// A font that is not installed or cannot be read is said once and DejaVu Sans Bold stands
// in; with no font at all there is none. Fonts in the content folder come first, and a
// path may not leave it.
TEST_F(TextSystemTest, MissingFontsFallBackAndAreSaidOnce) {
  testing_support::LogCapture log;
  const float dejaVu = Lay(kDejaVu, 30, "Bottles").lines[0].width;
  EXPECT_FLOAT_EQ(Lay("Fonts/NoSuchFont", 30, "Bottles").lines[0].width, dejaVu);
  Lay("Fonts/NoSuchFont", 30, "again");
  Lay("../../etc/passwd", 30, "again");
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[0].find("Fonts/NoSuchFont"), std::string::npos);
  EXPECT_NE(log.lines[0].find("DejaVuSans-Bold"), std::string::npos);
  EXPECT_NE(log.lines[1].find("content folder"), std::string::npos);

  const auto dir = std::filesystem::temp_directory_path() / "bottlelift-font-test";
  std::filesystem::create_directories(dir / "Fonts");
  std::string looked;
  const auto system = FontLibrary(dir).Locate(kDejaVu, looked);
  ASSERT_FALSE(system.empty()) << looked;
  std::filesystem::copy_file(system, dir / "Fonts/Own.ttf",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(FontLibrary(dir).Locate("Fonts/Own", looked), dir / "Fonts/Own.ttf");

  FontLibrary none(dir / "nowhere", {});
  EXPECT_EQ(none.Find("Fonts/Mplus1-Black"), -1);
  EXPECT_EQ(none.Find(kDejaVu), -1);
  EXPECT_EQ(log.lines.size(), 4u);
  // A script face that is not there has no stand-in, and is said once.
  EXPECT_EQ(none.FindOptional("Fonts/NanumSquareRoundEB"), -1);
  EXPECT_EQ(none.FindOptional("Fonts/NanumSquareRoundEB"), -1);
  ASSERT_EQ(log.lines.size(), 5u);
  EXPECT_NE(log.lines.back().find("NanumSquareRoundEB"), std::string::npos);

  // A file that is no font is said as such and stands in for like a missing one.
  std::ofstream(dir / "Fonts/Broken.ttf") << "not a font at all";
  FontLibrary library(dir);
  EXPECT_EQ(library.Find("Fonts/Broken"), library.Find(kDejaVu));
  EXPECT_NE(log.lines.back().find("not a TrueType or OpenType font"), std::string::npos);
  std::filesystem::remove_all(dir);
}

// A letter the label's face lacks comes from the first script face that has it (Cyrillic
// from DejaVu Sans Bold, Hangul from NanumSquareRound ExtraBold), sized so its
// capitals stand as tall as the label's, on the same baseline, with that face's advances;
// the label's own letters keep their face and kerning, the block its line metrics. A
// script face is read only once a letter needs it.
TEST_F(TextSystemTest, LettersTheFaceLacksComeFromTheScriptFaces) {
  FontLibrary& fonts = text_.Fonts();
  Lay(kBlack, 100, "Level 12: レベル設定！");
  EXPECT_EQ(fonts.FaceCount(), 1) << "M+ 1 holds Latin, kana and kanji";
  // What a fallback letter lines up with: a capital with a capital, a syllable with a kanji
  // (CJK faces centre their ideographs on the em, a little below the baseline).
  const PlacedGlyph capital = LastFill(Lay(kBlack, 100, "H"));
  const PlacedGlyph kanji = LastFill(Lay(kBlack, 100, "国"));
  const TextBlock& latin = Lay(kBlack, 100, "H");
  const int lineHeight = latin.lineHeight, ascent = latin.ascent;

  struct Case {
    std::string_view font;
    const char* letter;
    const char* file;
    const PlacedGlyph* like;
    float heightTolerance, baselineTolerance;
    int faces;  // read by then
  };
  const Case cases[] = {
      {kBlack, "Н", "DejaVuSans-Bold.ttf", &capital, 1.5f, 1.5f, 2},  // Cyrillic En
      {kBlack, "П", "DejaVuSans-Bold.ttf", &capital, 1.5f, 1.5f, 2},
      // Nanum's syllables sit a few hundredths of an em lower than M+'s kanji.
      {kBlack, "한", "NanumSquareRoundEB.ttf", &kanji, 10, 6, 3},
      {kBold, "국", "NanumSquareRoundEB.ttf", &kanji, 10, 6, 4},  // and M+ 1 Bold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    const TextBlock& b = Lay(c.font, 100, c.letter);
    ASSERT_EQ(b.glyphs.size(), 1u);
    const PlacedGlyph g = b.glyphs[0];
    EXPECT_EQ(b.lineHeight, text_.LineHeight(c.font, 100)) << "the label's line metrics";
    if (c.font == kBlack) {
      EXPECT_EQ(b.lineHeight, lineHeight);
      EXPECT_EQ(b.ascent, ascent);
    }
    ASSERT_EQ(fonts.FaceCount(), c.faces);
    bool read = false;
    for (int i = 0; i < fonts.FaceCount(); ++i)
      read = read || fonts.Face(i).File().filename() == c.file;
    EXPECT_TRUE(read) << c.file;
    // On the label's baseline, as tall as what it stands beside (not drawn at another em).
    EXPECT_NEAR(g.max.y, c.like->max.y, c.baselineTolerance);
    EXPECT_NEAR(g.max.y - g.min.y, c.like->max.y - c.like->min.y, c.heightTolerance);
  }

  // "AVД": M+'s advances and AV kerning, then D's advance in DejaVu's units sized to M+'s
  // capitals; nothing kerns across faces.
  const int dejaVu = fonts.Find(kDejaVu);
  const FontFace& d = fonts.Face(dejaVu);
  const FontFace& m = fonts.Face(fonts.Find(kBlack));
  const float de = d.Advance(d.GlyphIndex(U'Д')) * d.Scale(100) * m.CapHeight() / d.CapHeight();
  EXPECT_NEAR(Lay(kBlack, 100, "AVД").lines[0].width, (732 + 712 - 60) / 10.0f + de, 0.01f);
  EXPECT_NEAR(Lay(kBlack, 100, "ДA").lines[0].width, de + 73.2f, 0.01f);
}

// A letter no face has draws the label face's missing-glyph box where it stands, the
// letters around it keep theirs, and only the first such letter is said.
TEST_F(TextSystemTest, ALetterNoFaceHasDrawsABoxAndIsSaidOnce) {
  testing_support::LogCapture log;
  const float ab = Lay(kBlack, 40, "AB").lines[0].width;
  for (std::string_view font : {kBlack, kBold, kBlack}) {
    SCOPED_TRACE(font);
    // An Egyptian hieroglyph and a private-use code: in no shipped face.
    const TextBlock& b = Lay(font, 40, "A\U00013000B\uE000");
    EXPECT_EQ(b.glyphs.size(), 4u) << "a box for each";
    EXPECT_GT(b.lines[0].width, ab + 20);
  }
  EXPECT_EQ(text_.MissingCodePoints(), 2u);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("U+13000"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("NanumSquareRoundEB"), std::string::npos) << "names what it tried";
}

// Frame after frame, the twelve languages' texts as titles and body text, on an atlas of
// small pages that must give way again and again: each frame's every glyph image is where
// its quad says (nothing emptied under it), none is dropped, none lacks a face, and each
// frame starts inside the page bound.
TEST_F(TextSystemTest, TwelveLanguagesShareOneBoundedAtlas) {
  GlyphAtlas& atlas = text_.Atlas();
  atlas.Clear(512);
  const auto& samples = testing_support::SampleTexts();
  ASSERT_EQ(samples.size(), 12u);
  std::vector<PlacedGlyph> frame;
  for (int round = 0; round < 3; ++round) {
    for (const auto& sample : samples) {
      SCOPED_TRACE(std::string(sample.language) + " round " + std::to_string(round));
      atlas.BeginFrame();
      ASSERT_LE(atlas.PageCount(), GlyphAtlas::MaxPages);
      frame.clear();
      for (std::string_view t : sample.texts) {
        for (const TextStyle& style :
             {TextStyle{kBlack, 56 + 8 * round, 3, true}, TextStyle{kBold, 30 + round, 0, false}}) {
          const TextBlock& b = text_.Layout(style, t, 900, 0.5f);
          frame.insert(frame.end(), b.glyphs.begin(), b.glyphs.end());
        }
      }
      for (const PlacedGlyph& g : frame) ASSERT_TRUE(HasInk(atlas, g)) << "an image went";
    }
  }
  EXPECT_GT(atlas.PagesReused() + atlas.Restarts(), 0) << "the pages gave way";
  EXPECT_EQ(text_.DroppedGlyphs(), 0u);
  EXPECT_EQ(text_.MissingCodePoints(), 0u);
}

}  // namespace
