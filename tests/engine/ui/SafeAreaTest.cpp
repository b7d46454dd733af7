#include <gtest/gtest.h>

#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/UIFixture.h"

using engine::RectTransform;
using engine::ScreenInsets;

namespace {

// A 540 x 960 window over the 1080-wide canvas: half a pixel per canvas unit.
class SafeAreaTest : public ui_fixture::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    SetWindow(540, 960);
  }
  // Bottom-left and top-right in screen pixels.
  static glm::vec4 Box(const RectTransform* rt) {
    auto c = rt->WorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
  }
  void Insets(const ScreenInsets& in) {
    w->System<engine::Screen>().SetSafeAreaInsets(in);
    w->System<engine::CanvasSystem>().Refresh();
  }
};

}  // namespace

// Margins left 10, right 20, top 30, bottom 40 (canvas units, 5/10/15/20 px) on insets of
// 4, 44, 6 and 34 px: a side anchored to a screen edge keeps both off it, a rectangle
// pinned to an edge moves whole, and sides anchored elsewhere stay where they were put.
TEST_F(SafeAreaTest, EdgesKeepTheInsetsPlusTheMarginAndTheRestStaysAsAuthored) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec4 bare, insetted;  // the box with margins alone, then with the insets too
  };
  const Case cases[] = {
      {"stretched over the screen",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {5, 20, 530, 945},
       {9, 54, 524, 901}},
      {"pinned to the bottom",
       {0.5f, 0},
       {0.5f, 0},
       {0.5f, 0},
       {0, 6},
       {200, 100},
       {220, 23, 320, 73},
       {220, 57, 320, 107}},
      {"pinned to the top right",
       {1, 1},
       {1, 1},
       {1, 1},
       {0, 0},
       {100, 100},
       {480, 895, 530, 945},
       {474, 851, 524, 901}},
      {"a band along the bottom",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 0},
       {0, 230},
       {5, 20, 530, 135},
       {9, 54, 524, 169}},
      {"in the middle",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 100},
       {245, 455, 295, 505},
       {245, 455, 295, 505}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Insets({});
    RectTransform* rt =
        Rect(c.name, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    rt->GetObject().AddComponent<engine::SafeArea>()->SetMargins({10, 20, 30, 40});
    w->System<engine::CanvasSystem>().Refresh();
    EXPECT_EQ(Box(rt), c.bare);
    Insets({4, 44, 6, 34});
    EXPECT_EQ(Box(rt), c.insetted);
    // Applied every frame from the authored place: it neither creeps nor forgets.
    w.Step();
    w.Step();
    EXPECT_EQ(Box(rt), c.insetted);
    Insets({});
    EXPECT_EQ(Box(rt), c.bare) << "the insets gone, the margins alone";
    w->Destroy(&rt->GetObject());
    w.Step();
  }
}

// What lies inside a safe area lays out in the room it leaves: a bar anchored to its
// bottom sits above the inset, and the bar's row of buttons with it.
TEST_F(SafeAreaTest, ChildrenFollowTheRoomItLeaves) {
  RectTransform* area = Rect("Area", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  area->GetObject().AddComponent<engine::SafeArea>()->SetMargins({0, 0, 0, 48});
  RectTransform* bar = Rect("Bar", &area->GetObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 230});
  RectTransform* button = Rect("Button", &bar->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                               {0.5f, 0.5f}, {0, 0}, {200, 200});
  Insets({0, 0, 0, 30});
  EXPECT_EQ(Box(bar), glm::vec4(0, 54, 540, 169));
  EXPECT_EQ(Box(button), glm::vec4(220, 61.5f, 320, 161.5f));
}

// The platform's numbers are cleaned: a negative inset is none.
TEST(ScreenInsetsTest, NegativeInsetsAreNone) {
  testing_support::TestWorld world;
  auto& screen = world->System<engine::Screen>();
  EXPECT_EQ(screen.SafeAreaInsets(), ScreenInsets{});
  screen.SetSafeAreaInsets({-3, 12, -0.5f, 34});
  EXPECT_EQ(screen.SafeAreaInsets(), (ScreenInsets{0, 12, 0, 34}));
}
