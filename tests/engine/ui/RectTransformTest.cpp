/*
 * Checks how anchors, pivot, offsets and canvas scale turn into screen corners, and how rectangles
 * follow changes of window, parent or transform. Each test builds rectangles under the fixture's
 * canvas and compares corners 0 and 2, the bottom-left and top-right, with values computed by
 * hand. SetWindow both resizes the screen and refreshes the canvases, so corners may be read
 * straight after it.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UIFixture.h"

using engine::RectTransform;

namespace {

class RectTransformTest : public ui_fixture::UITest {};

void ExpectCorners(const RectTransform& rt, glm::vec2 min, glm::vec2 max, const char* what) {
  auto c = rt.WorldCorners();
  EXPECT_NEAR(c[0].x, min.x, 1e-3) << what;
  EXPECT_NEAR(c[0].y, min.y, 1e-3) << what;
  EXPECT_NEAR(c[2].x, max.x, 1e-3) << what;
  EXPECT_NEAR(c[2].y, max.y, 1e-3) << what;
}

TEST_F(RectTransformTest, AnchorsAndPivotPlaceRectanglesAtTwoWindowSizes) {
  struct Case {
    const char* name;
    // The size is added to the span between the anchors. In "stretch inset" the width is 1080 - 40
    // = 1040 around a centre at 540 - 10 = 530, which gives x 10..1050.
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec2 min1920, max1920;  // 1080 x 1920 window
    glm::vec2 min2400, max2400;  // 1080 x 2400: taller, same width, so the same scale
  };
  const Case cases[] = {
      {"stretch",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {0, 0},
       {1080, 1920},
       {0, 0},
       {1080, 2400}},
      {"stretch inset",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-10, -10},
       {-40, -60},
       {10, 20},
       {1050, 1880},
       {10, 20},
       {1050, 2360}},
      {"top left",
       {0, 1},
       {0, 1},
       {0, 1},
       {50, -60},
       {200, 100},
       {50, 1760},
       {250, 1860},
       {50, 2240},
       {250, 2340}},
      {"centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 100},
       {490, 910},
       {590, 1010},
       {490, 1150},
       {590, 1250}},
      {"bottom right, pivot at its corner",
       {1, 0},
       {1, 0},
       {1, 0},
       {-10, 10},
       {100, 50},
       {970, 10},
       {1070, 60},
       {970, 10},
       {1070, 60}},
      {"top band",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 0},
       {0, 230},
       {0, 1690},
       {1080, 1920},
       {0, 2170},
       {1080, 2400}},
  };
  std::vector<RectTransform*> rects;
  for (const Case& c : cases) {
    rects.push_back(Rect(c.name, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size));
  }
  for (size_t i = 0; i < rects.size(); ++i) {
    ExpectCorners(*rects[i], cases[i].min1920, cases[i].max1920, cases[i].name);
  }
  // The same rectangles are measured again, so this tests that they follow the window and not only
  // that they are placed well when made.
  SetWindow(1080, 2400);
  for (size_t i = 0; i < rects.size(); ++i) {
    ExpectCorners(*rects[i], cases[i].min2400, cases[i].max2400, cases[i].name);
    EXPECT_EQ(rects[i]->AnchoredPosition(), cases[i].position) << "anchored place is kept";
  }
}

TEST_F(RectTransformTest, CanvasScalesByWidthHeightMatch) {
  struct Case {
    int width, height;
    float match, scale;
  };
  // The blend between the two ratios is geometric: 2160 x 1920 is 2 times as wide and 1 times as
  // high, and a match of 0.5 gives the square root of 2, not 1.5.
  const Case cases[] = {
      {1080, 1920, 0.0f, 1.0f}, {540, 960, 1.0f, 0.5f},       {2160, 1920, 0.0f, 2.0f},
      {2160, 1920, 1.0f, 1.0f}, {2160, 1920, 0.5f, 1.41421f}, {1080, 3840, 0.5f, 1.41421f},
  };
  for (const Case& c : cases) {
    // Set before SetWindow, so that the refresh in there works with both the new match and the new
    // size.
    canvas->SetMatchWidthOrHeight(c.match);
    SetWindow(c.width, c.height);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4) << c.width << "x" << c.height;
    auto* rt = canvasObject->GetComponent<RectTransform>();
    ExpectCorners(*rt, {0, 0}, {static_cast<float>(c.width), static_cast<float>(c.height)},
                  "the canvas covers the window");
    // Size is in canvas units, so multiplying by the scale gives pixels. The tolerance is wider
    // because 1.41421 is rounded: over about 1527 units that alone is off by 0.005.
    EXPECT_NEAR(rt->Size().x * c.scale, c.width, 1e-2);
  }
}

TEST_F(RectTransformTest, HalfSizeWindowHalvesEveryScreenPlacement) {
  RectTransform* rt = Rect("Corner", nullptr, {0, 1}, {0, 1}, {0, 1}, {50, -60}, {200, 100});
  SetWindow(540, 960);
  ExpectCorners(*rt, {25, 880}, {125, 930}, "half of (50,1760)-(250,1860)");
  EXPECT_NEAR(rt->GetTransform().Position().x, 25, 1e-3) << "world position is in pixels";
}

TEST_F(RectTransformTest, OffsetsAndSizeAgreeWithAnchoredPosition) {
  RectTransform* parent =
      Rect("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  // Anchored along the parent's whole bottom edge, so its width is the parent's plus the size
  // delta, while its height is the delta alone.
  RectTransform* rt =
      Rect("Child", &parent->GetObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 50});
  EXPECT_EQ(rt->Size(), glm::vec2(400, 50));
  EXPECT_EQ(rt->OffsetMin(), glm::vec2(0, 0));
  EXPECT_EQ(rt->OffsetMax(), glm::vec2(0, 50));
  // Each offset runs from an anchor to the corner beside it, and setting one must leave the other
  // alone. The width becomes 400 - 20 - 30 = 350 and the height 70 - 10 = 60.
  rt->SetOffsetMin({20, 10});
  rt->SetOffsetMax({-30, 70});
  EXPECT_EQ(rt->OffsetMin(), glm::vec2(20, 10));
  EXPECT_EQ(rt->OffsetMax(), glm::vec2(-30, 70));
  EXPECT_EQ(rt->Size(), glm::vec2(350, 60));
  // Parent spans x 340..740, y 860..1060.
  ExpectCorners(*rt, {360, 870}, {710, 930}, "offsets from the stretched bottom edge");

  // The parent grows: the stretched child follows, keeping its offsets.
  parent->SetSizeDelta({600, 200});
  ExpectCorners(*rt, {260, 870}, {810, 930}, "after the parent grew");
  // Axis 0 is the width. The anchors now span 600, so a width of 100 takes a size delta of -500.
  rt->SetSizeWithCurrentAnchors(0, 100);
  EXPECT_FLOAT_EQ(rt->Size().x, 100);
}

TEST_F(RectTransformTest, MovesOnTheTransformBecomeAnchoredMoves) {
  RectTransform* rt =
      Rect("Box", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 100});
  EXPECT_EQ(rt->GetTransform().Position(), glm::vec3(550, 980, 0));
  // A tween of the world position, say.
  rt->GetTransform().SetPosition({600, 1000, 5});
  EXPECT_EQ(rt->AnchoredPosition3D(), glm::vec3(60, 40, 5));
  // ...and it stays anchored when the window changes.
  SetWindow(1080, 2400);
  // The centre has risen to y 1200 and the offset of 40 is kept, which gives 1240.
  EXPECT_EQ(rt->GetTransform().Position(), glm::vec3(600, 1240, 5));
  rt->SetAnchoredPosition3D({0, 0, -2});
  EXPECT_EQ(rt->GetTransform().Position(), glm::vec3(540, 1200, -2));
}

TEST_F(RectTransformTest, ReparentedRectangleTakesItsAnchoredPlaceInTheNewParent) {
  RectTransform* a = Rect("A", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 300});
  // B covers x 780..1080 and y 1620..1920, so its top right is the window's own corner.
  RectTransform* b = Rect("B", nullptr, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 300});
  RectTransform* child = Rect("Child", &a->GetObject(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
  ExpectCorners(*child, {290, 290}, {300, 300}, "top right of A");
  child->GetTransform().SetParent(&b->GetTransform(), false);
  w.Step();
  ExpectCorners(*child, {1070, 1910}, {1080, 1920}, "top right of B");
}

}  // namespace
