/*
 * Checks TextureMips::Halve, which shrinks an RGBA image in place and updates the width and height
 * passed to it.
 */
#include <gtest/gtest.h>

#include "engine/render/TextureMips.h"

using engine::TextureMips;

namespace {
// One grey value per texel, alpha 255.
std::vector<uint8_t> Grey(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.insert(out.end(), {uint8_t(v), uint8_t(v), uint8_t(v), 255});
  return out;
}
}  // namespace

// In the four by two case the left block is (0 + 100 + 100 + 200) / 4 = 100. In the three by three
// one the last row and column, with all the 9s, are dropped, leaving 0.
TEST(TextureMipsTest, EachTexelIsTheMeanOfTheBlockItCovers) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<uint8_t> in;
    int nw, nh;
    std::vector<uint8_t> out;
  } cases[] = {
      {"four by two", 4, 2, Grey({0, 100, 200, 200, 100, 200, 40, 0}), 2, 1, Grey({100, 110})},
      // Odd sides round down, as the halving of GL levels does.
      {"three by three", 3, 3, Grey({0, 0, 9, 0, 0, 9, 9, 9, 9}), 1, 1, Grey({0})},
      {"a column", 1, 4, Grey({10, 20, 30, 50}), 1, 2, Grey({15, 40})},
      {"one texel stays", 1, 1, Grey({77}), 1, 1, Grey({77})},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    int w = c.w, h = c.h;
    TextureMips::Halve(c.in, w, h);
    EXPECT_EQ(w, c.nw);
    EXPECT_EQ(h, c.nh);
    EXPECT_EQ(c.in, c.out);
  }
}

TEST(TextureMipsTest, AlphaIsAveragedLikeColour) {
  std::vector<uint8_t> in = {255, 0, 0, 255, 255, 0, 0, 0};  // opaque red beside clear red
  int w = 2, h = 1;
  TextureMips::Halve(in, w, h);
  // The mean of 255 and 0 is 127.5, so a half rounds up.
  EXPECT_EQ(in, (std::vector<uint8_t>{255, 0, 0, 128}));
}
