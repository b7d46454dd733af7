#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/text/GlyphAtlas.h"

using namespace engine;

namespace {

constexpr int kPage = 64;
constexpr glm::ivec2 kSize{20, 20};

// A glyph image whose every texel says which glyph it belongs to.
std::vector<uint8_t> Pattern(uint64_t key) {
  return std::vector<uint8_t>(kSize.x * kSize.y, static_cast<uint8_t>(1 + key % 251));
}

const GlyphAtlas::Glyph* Add(GlyphAtlas& atlas, uint64_t key) {
  return atlas.Add(key, Pattern(key).data(), kSize, {0, -kSize.y});
}

// Whether the glyph's rectangle on its page holds the image added for `key`, and only it.
bool HoldsItsImage(const GlyphAtlas& atlas, const GlyphAtlas::Glyph& g, uint64_t key) {
  const Bitmap& page = atlas.PagePixels(g.page);
  const int x0 = static_cast<int>(std::lround(g.uvMin.x * kPage));
  const int y0 = static_cast<int>(std::lround((1 - g.uvMax.y) * kPage));
  const uint8_t want = Pattern(key)[0];
  for (int y = y0; y < y0 + g.size.y; ++y)
    for (int x = x0; x < x0 + g.size.x; ++x)
      if (page.Pixels()[(static_cast<size_t>(y) * kPage + x) * 4 + 3] != want) return false;
  return g.size == kSize;
}

// Frame after frame of new glyphs: the pages stop at the bound, the least recently drawn
// page gives way, a glyph drawn every frame keeps its place, and whatever the atlas still
// finds shows its own image, never one that took its page.
TEST(GlyphAtlasTest, FullPagesGiveWayLeastRecentlyDrawnFirst) {
  GlyphAtlas atlas(kPage);
  constexpr uint64_t kKept = 1'000'000;
  Add(atlas, kKept);
  std::vector<uint64_t> added;
  for (int frame = 1; frame <= 8 * GlyphAtlas::MaxPages; ++frame) {
    atlas.BeginFrame();
    ASSERT_NE(atlas.Find(kKept), nullptr) << "frame " << frame;
    for (int i = 0; i < 4; ++i) {
      const uint64_t key = frame * 10 + i;
      ASSERT_TRUE(HoldsItsImage(atlas, *Add(atlas, key), key));
      added.push_back(key);
    }
  }
  EXPECT_EQ(atlas.PageCount(), GlyphAtlas::MaxPages);
  EXPECT_GT(atlas.PagesReused(), 0);
  EXPECT_EQ(atlas.Bytes(), size_t{GlyphAtlas::MaxPages} * kPage * kPage * 4);
  EXPECT_TRUE(HoldsItsImage(atlas, *atlas.Find(kKept), kKept));
  std::vector<uint64_t> gone;
  for (uint64_t key : added) {
    if (const GlyphAtlas::Glyph* g = atlas.Find(key)) {
      EXPECT_TRUE(HoldsItsImage(atlas, *g, key)) << key;
    } else {
      gone.push_back(key);
    }
  }
  ASSERT_FALSE(gone.empty()) << "early glyphs went with their pages";
  EXPECT_LT(gone.back(), added[added.size() - 4 * GlyphAtlas::MaxPages]) << "the oldest went";
  // The last frame's glyphs are all still there, and a forgotten glyph comes back whole.
  for (size_t i = added.size() - 4; i < added.size(); ++i) EXPECT_NE(atlas.Find(added[i]), nullptr);
  atlas.BeginFrame();
  EXPECT_TRUE(HoldsItsImage(atlas, *Add(atlas, gone.front()), gone.front()));
}

// Pages drawn from in the current frame are never emptied, even past the bound: quads on
// them may still be waiting to draw. The next frame starts afresh, back inside the bound,
// and what it asks for is made again. A glyph no page can hold is marked dropped.
TEST(GlyphAtlasTest, OneFrameNeverLosesItsOwnGlyphs) {
  GlyphAtlas atlas(kPage);
  std::vector<std::pair<uint64_t, const GlyphAtlas::Glyph*>> glyphs;
  for (uint64_t key = 1; atlas.PageCount() <= GlyphAtlas::MaxPages + 1; ++key)
    glyphs.emplace_back(key, Add(atlas, key));
  EXPECT_EQ(atlas.PagesReused(), 0);
  for (auto& [key, g] : glyphs) {
    EXPECT_EQ(atlas.Find(key), g);
    EXPECT_TRUE(HoldsItsImage(atlas, *g, key)) << key;
  }
  atlas.BeginFrame();
  EXPECT_EQ(atlas.PageCount(), 0);
  EXPECT_EQ(atlas.Restarts(), 1);
  EXPECT_EQ(atlas.Find(glyphs.back().first), nullptr);
  const uint64_t again = glyphs.back().first;
  EXPECT_TRUE(HoldsItsImage(atlas, *Add(atlas, again), again));
  EXPECT_EQ(atlas.PageCount(), 1);

  const std::vector<uint8_t> big(kPage * kPage, 255);
  const GlyphAtlas::Glyph* tooBig = atlas.Add(7'000'000, big.data(), {kPage, kPage}, {0, 0});
  EXPECT_TRUE(tooBig->dropped);
  EXPECT_EQ(tooBig->size.x, 0);
  EXPECT_FALSE(atlas.Add(7'000'001, nullptr, {0, 0}, {0, 0})->dropped) << "a space has no ink";
}

}  // namespace
