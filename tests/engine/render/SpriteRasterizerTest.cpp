#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/SpriteRasterizer.h"

using engine::Bitmap;
using engine::Sprite;
using engine::SpriteRasterizer;
using engine::SpriteShape;

namespace {

// The colour has full red and no blue, so a probe can recognise the recipe's colour by red
// exceeding blue.
Sprite Recipe(SpriteShape shape, glm::ivec2 size, float radius = 0, float thickness = 0) {
  Sprite s;
  s._shape = shape;
  s._size = size;
  s._radius = radius;
  s._thickness = thickness;
  s._color = {1, 0.5f, 0, 1};
  return s;
}

// Where each recipe must be filled and where it must be clear (pixels from the top left).
TEST(SpriteRasterizerTest, ShapesCoverWhatTheyShouldAndNothingElse) {
  struct Probe {
    int x, y;
    bool opaque;
  };
  struct Case {
    const char* name;
    Sprite sprite;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"solid", Recipe(SpriteShape::Solid, {8, 4}), {{0, 0, true}, {7, 3, true}}},
      {"rounded rect",
       Recipe(SpriteShape::RoundedRect, {64, 32}, 12),
       {{0, 0, false}, {63, 31, false}, {32, 0, true}, {0, 16, true}, {32, 16, true}}},
      {"circle",
       Recipe(SpriteShape::Circle, {64, 64}),
       {{32, 32, true}, {2, 2, false}, {32, 2, true}}},
      {"ring",
       Recipe(SpriteShape::Ring, {64, 64}, 0, 8),
       {{32, 32, false}, {32, 4, true}, {1, 1, false}}},
      {"coin", Recipe(SpriteShape::Coin, {64, 64}), {{32, 32, true}, {32, 3, true}, {1, 1, false}}},
      {"lock",
       Recipe(SpriteShape::Lock, {64, 64}),
       {{32, 12, true}, {16, 48, true}, {32, 20, false}, {2, 2, false}}},
      {"star",
       Recipe(SpriteShape::Star, {64, 64}),
       {{32, 32, true}, {32, 3, true}, {4, 60, false}}},
      {"hand",
       Recipe(SpriteShape::Hand, {64, 64}),
       {{27, 10, true}, {35, 42, true}, {60, 4, false}}},
      {"arrow",
       Recipe(SpriteShape::Arrow, {64, 64}),
       {{56, 32, true}, {10, 32, true}, {10, 8, false}}},
      // The booster icons: a horseshoe open between its poles, two arrows crossing in the
      // middle, a hammer's head at the top right and its handle down to the left.
      {"magnet",
       Recipe(SpriteShape::Magnet, {64, 64}),
       {{32, 8, true}, {14, 36, true}, {14, 52, true}, {32, 36, false}, {2, 2, false}}},
      {"shuffle",
       Recipe(SpriteShape::Shuffle, {64, 64}),
       {{32, 32, true}, {52, 18, true}, {52, 45, true}, {32, 4, false}, {4, 60, false}}},
      {"hammer",
       Recipe(SpriteShape::Hammer, {64, 64}),
       {{40, 16, true}, {22, 48, true}, {8, 48, false}, {56, 56, false}, {60, 4, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap img;
    std::string error;
    ASSERT_TRUE(SpriteRasterizer::Rasterize(c.sprite, {}, img, error)) << error;
    ASSERT_EQ(img.Width(), c.sprite._size.x);
    ASSERT_EQ(img.Height(), c.sprite._size.y);
    for (const Probe& p : c.probes) {
      auto px = img.At(p.x, p.y);
      if (p.opaque) {
        EXPECT_GT(px.a, 200) << p.x << "," << p.y;
        EXPECT_GT(px.r, px.b) << "recipe colour at " << p.x << "," << p.y;
      } else {
        EXPECT_LT(px.a, 30) << p.x << "," << p.y;
      }
    }
  }
}

// Bars alternate along the longer side, whichever it is, and repeat.
TEST(SpriteRasterizerTest, StripesAlternateAndTile) {
  struct Case {
    glm::ivec2 size;
    glm::ivec2 along;  // one pixel step along the bars' run
  };
  const Case cases[] = {{{32, 4}, {1, 0}}, {{4, 32}, {0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.x);
    Bitmap img;
    std::string error;
    ASSERT_TRUE(
        SpriteRasterizer::Rasterize(Recipe(SpriteShape::Stripes, c.size, 0, 8), {}, img, error));
    // Rows run from the top, so a step up the image is a step down the rows.
    auto at = [&](int t) {
      // In the tall sprite positions count from the bottom row: t = 4 reads row 31 - 4 = 27. The
      // wide one is read along row 1, where t = 4 is column 5.
      glm::ivec2 p = glm::ivec2(1) + c.along * t;
      return c.along.y ? img.At(p.x, img.Height() - 1 - t) : img.At(p.x, p.y);
    };
    EXPECT_GT(at(4).r, at(12).r);  // bright bar, then darker bar
    // Bars are 8 pixels thick, so a bright and a dark one repeat every 16, and 4 + 16 = 20 must
    // match.
    EXPECT_EQ(at(4), at(20));
    EXPECT_EQ(img.At(0, 0).a, 255);
  }
}

// A soft shadow is solid in the middle and fades to nothing at the edge, gradually.
TEST(SpriteRasterizerTest, SoftShadowFadesOverItsBlurWidth) {
  Bitmap img;
  std::string error;
  ASSERT_TRUE(SpriteRasterizer::Rasterize(Recipe(SpriteShape::SoftShadow, {96, 96}, 16, 24), {},
                                          img, error));
  EXPECT_EQ(img.At(48, 48).a, 255);
  EXPECT_LT(img.At(48, 0).a, 10);
  EXPECT_LT(img.At(0, 0).a, 5);
  // Walks down the middle column from the top edge. Alpha may not drop on the way, and steps
  // counts the rows where it rises: a hard edge would rise once, the fade at least 13 times.
  int last = 0, steps = 0;
  for (int y = 0; y <= 24; ++y) {
    const int a = img.At(48, y).a;
    EXPECT_GE(a, last) << y;
    steps += a > last;
    last = a;
  }
  EXPECT_GT(steps, 12) << "a hard edge, not a fade";
}

TEST(SpriteRasterizerTest, PngFilesLoadAndBadOnesSayWhy) {
  auto dir = std::filesystem::temp_directory_path() / "bottlelift-sprite-test";
  std::filesystem::create_directories(dir / "Images");
  Bitmap src(3, 2);
  src.Set(0, 0, {10, 20, 30, 255});
  src.Set(2, 1, {200, 100, 50, 128});
  std::string error;
  ASSERT_TRUE(src.SavePng(dir / "Images/a.png", error)) << error;

  Sprite s = Recipe(SpriteShape::Png, {64, 64});
  s._file = "Images/a.png";
  Bitmap img;
  ASSERT_TRUE(SpriteRasterizer::Rasterize(s, dir, img, error)) << error;
  // The picture keeps its own 3 by 2 pixels although the recipe asks for 64 by 64, and the
  // recipe's colour does not tint it.
  EXPECT_EQ(img.Pixels(), src.Pixels());

  struct Bad {
    std::string file;
    std::string says;
  };
  const Bad bad[] = {{"Images/missing.png", "missing.png"},
                     {"../a.png", "inside the content folder"},
                     {"", "_file"}};
  for (const Bad& b : bad) {
    s._file = b.file;
    error.clear();
    // On the first pass img still holds the picture loaded above, so the magenta check shows that
    // a failed call overwrites it.
    EXPECT_FALSE(SpriteRasterizer::Rasterize(s, dir, img, error));
    EXPECT_NE(error.find(b.says), std::string::npos) << error;
    EXPECT_EQ(img.At(0, 0), glm::u8vec4(255, 0, 255, 255));  // a placeholder anyone notices
  }
  Sprite huge = Recipe(SpriteShape::Circle, {0, 10});
  EXPECT_FALSE(SpriteRasterizer::Rasterize(huge, dir, img, error));
  EXPECT_NE(error.find("_size"), std::string::npos);
}

}  // namespace
