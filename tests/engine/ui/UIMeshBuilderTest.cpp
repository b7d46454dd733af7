#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UIMeshBuilder.h"

using namespace engine;

namespace {

struct Shape {
  float area = 0;
  glm::vec2 centroid{0.0f};  // area-weighted
};

Shape Measure(const std::vector<ScreenVertex>& v, const std::vector<uint16_t>& idx) {
  Shape s;
  glm::vec2 weighted(0.0f);
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    s.area += area;
    weighted += area * (a + b + c) / 3.0f;
  }
  if (s.area > 0) s.centroid = weighted / s.area;
  return s;
}

// Filled images cover their share of a 100 × 100 square at the origin, on the side the
// method and direction say (radial from the top, clockwise unless reversed).
TEST(UIMeshBuilderTest, FillsCoverTheirShareOnTheRightSide) {
  struct Case {
    FillMethod method;
    float amount;
    bool reversed;
    float area;
    glm::vec2 centroid;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0.3f, false, 3000, {15, 50}},
      {FillMethod::Horizontal, 0.3f, true, 3000, {85, 50}},
      {FillMethod::Vertical, 0.5f, false, 5000, {50, 25}},
      {FillMethod::Vertical, 0.5f, true, 5000, {50, 75}},
      {FillMethod::Radial360, 0.25f, false, 2500, {75, 75}},  // the upper-right quarter
      {FillMethod::Radial360, 0.25f, true, 2500, {25, 75}},
      {FillMethod::Radial360, 0.5f, false, 5000, {75, 50}},
      {FillMethod::Radial360, 0.125f, false, 1250, {50 + 50 / 3.0f, 50 + 100 / 3.0f}},
      {FillMethod::Radial360, 1, false, 10000, {50, 50}},
      {FillMethod::Radial360, 0, false, 0, {0, 0}},
      {FillMethod::Horizontal, 1.5f, false, 10000, {50, 50}},  // clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " " + std::to_string(c.amount) +
                 (c.reversed ? " reversed" : ""));
    std::vector<ScreenVertex> v;
    std::vector<uint16_t> idx;
    UIMeshBuilder b(v, idx);
    b.Filled({0, 0, 100, 100}, c.method, c.amount, c.reversed);
    Shape s = Measure(v, idx);
    EXPECT_NEAR(s.area, c.area, 0.5f);
    EXPECT_NEAR(s.centroid.x, c.centroid.x, 0.05f);
    EXPECT_NEAR(s.centroid.y, c.centroid.y, 0.05f);
    for (const auto& p : v) {
      EXPECT_NEAR(p.uv.x, p.position.x / 100, 1e-5f);
      EXPECT_NEAR(p.uv.y, p.position.y / 100, 1e-5f);
    }
  }
}

// Nine-sliced corners keep the border's size while the middle stretches, shrinking
// together when the rectangle is too small; texture coordinates follow the sprite border.
TEST(UIMeshBuilderTest, SlicedCornersKeepTheirSize) {
  struct Case {
    UIRect rect;
    float cornerWidth;  // of the lower-left piece
    int pieces;
  };
  const Case cases[] = {{{10, 20, 300, 120}, 24, 9},
                        {{0, 0, 40, 120}, 20, 6},  // too narrow: corners halve, no middle column
                        {{0, 0, 48, 48}, 24, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rect.width);
    std::vector<ScreenVertex> v;
    std::vector<uint16_t> idx;
    UIMeshBuilder b(v, idx);
    b.Sliced(c.rect, {24, 24, 24, 24}, {64, 64});
    ASSERT_EQ(idx.size(), static_cast<size_t>(c.pieces) * 6);
    // The first piece is the lower-left corner: its far corner and its texture corner.
    EXPECT_FLOAT_EQ(v[2].position.x - c.rect.x, c.cornerWidth);
    EXPECT_FLOAT_EQ(v[2].uv.x, 24.0f / 64);
    EXPECT_NEAR(Measure(v, idx).area, c.rect.width * c.rect.height, 0.01f);
  }
}

// The placement matrix carries the pieces to the screen.
TEST(UIMeshBuilderTest, PlacementMovesAndScales) {
  std::vector<ScreenVertex> v;
  std::vector<uint16_t> idx;
  UIMeshBuilder b(v, idx);
  glm::mat4 m(1.0f);
  m[0][0] = m[1][1] = 2;
  m[3] = {100, 50, 0, 1};
  b.SetPlacement(m);
  b.SetColor({1, 0, 0, 0.5f});
  b.Quad({-10, -10, 20, 20});
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].position, glm::vec2(80, 30));
  EXPECT_EQ(v[2].position, glm::vec2(120, 70));
  EXPECT_FLOAT_EQ(v[3].color.a, 0.5f);
}

}  // namespace
