/*
 * Checks where horizontal and vertical layout groups put their children by comparing screen boxes
 * with numbers worked out by hand. A test first calls Group, which stores the rectangle it makes,
 * and then Child, which hangs rectangles under the stored one. It then rebuilds the layout at
 * once, or steps a frame, before it reads the boxes. The fixture's window gives a canvas scale of
 * 1, so layout units and screen pixels are the same here.
 */
#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

using engine::Alignment;
using engine::RectTransform;

namespace {

class LayoutGroupTest : public ui_fixture::UITest {
 protected:
  // A 400 x 600 group whose bottom-left corner is at the screen origin.
  template <class G>
  G* Group() {
    group = Rect("Group", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 600});
    return group->GetObject().AddComponent<G>();
  }
  RectTransform* Child(glm::vec2 size) {
    return Rect("Child", &group->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                size);
  }
  // Bottom-left and top-right in screen pixels.
  static glm::vec4 Box(const RectTransform* rt) {
    auto c = rt->WorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
  }
  RectTransform* group = nullptr;
};

TEST_F(LayoutGroupTest, VerticalStacksFromTheTopWithPaddingSpacingAndAlignment) {
  struct Case {
    const char* name;
    Alignment alignment;
    glm::vec4 first, second;  // (x0, y0, x1, y1) of the 100x50 and 200x80 children
  };
  // Padding left 10, right 20, top 30, bottom 40; spacing 5; inner box x 10..380, y 40..570.
  const Case cases[] = {
      {"upper left", Alignment::UpperLeft, {10, 520, 110, 570}, {10, 435, 210, 515}},
      {"upper centre", Alignment::UpperCenter, {145, 520, 245, 570}, {95, 435, 295, 515}},
      {"middle right",
       Alignment::MiddleRight,
       {280, 322.5f, 380, 372.5f},
       {180, 237.5f, 380, 317.5f}},
      {"lower left", Alignment::LowerLeft, {10, 125, 110, 175}, {10, 40, 210, 120}},
  };
  auto* g = Group<engine::VerticalLayoutGroup>();
  g->SetPadding({10, 20, 30, 40});
  g->SetSpacing(5);
  // With expansion off the children stay together as one block, 50 + 5 + 80 = 135 high, which the
  // alignment moves within the inner height of 530. Middle leaves (530 - 135) / 2 = 197.5 above
  // it, so the first child's top is at 570 - 197.5 = 372.5.
  g->SetChildForceExpandHeight(false);
  RectTransform* a = Child({100, 50});
  RectTransform* b = Child({200, 80});
  RectTransform* hidden = Child({999, 999});
  // At 999 x 999 it would push the other two far off their places if the group counted it.
  hidden->GetObject().SetActive(false);
  for (const Case& c : cases) {
    g->SetChildAlignment(c.alignment);
    engine::LayoutGroup::RebuildLayoutImmediate(*group);
    EXPECT_EQ(Box(a), c.first) << c.name;
    EXPECT_EQ(Box(b), c.second) << c.name << ": the inactive child takes no room";
  }
}

TEST_F(LayoutGroupTest, HorizontalControlAndExpandShareTheRoomEqually) {
  auto* g = Group<engine::HorizontalLayoutGroup>();
  g->SetPadding({10, 10, 20, 20});
  g->SetSpacing(20);
  g->SetChildControlWidth(true);
  g->SetChildControlHeight(true);
  // The unequal sizes must leave no trace in the result, since the group controls both width and
  // height.
  RectTransform* a = Child({50, 50});
  RectTransform* b = Child({300, 10});
  engine::LayoutGroup::RebuildLayoutImmediate(*group);
  // Inner width 380 minus one spacing: two slots of 180, full inner height 560.
  EXPECT_EQ(Box(a), glm::vec4(10, 20, 190, 580));
  EXPECT_EQ(Box(b), glm::vec4(210, 20, 390, 580));

  // A third child joins; the next frame lays it out without being asked.
  RectTransform* c = Child({1, 1});
  w.Step();
  EXPECT_NEAR(Box(a).z - Box(a).x, (380 - 40) / 3.0f, 1e-3);
  EXPECT_NEAR(Box(c).z, 390, 1e-3);
}

TEST_F(LayoutGroupTest, ExpandWithoutControlSpreadsSlotsButKeepsSizes) {
  auto* g = Group<engine::HorizontalLayoutGroup>();
  g->SetChildAlignment(Alignment::MiddleCenter);
  RectTransform* a = Child({100, 100});
  RectTransform* b = Child({100, 100});
  engine::LayoutGroup::RebuildLayoutImmediate(*group);
  // Two 200-wide slots; each child centred in its own.
  EXPECT_EQ(Box(a), glm::vec4(50, 250, 150, 350));
  EXPECT_EQ(Box(b), glm::vec4(250, 250, 350, 350));
}

TEST_F(LayoutGroupTest, ImmediateRebuildReachesNestedGroups) {
  auto* column = Group<engine::VerticalLayoutGroup>();
  column->SetChildControlWidth(true);
  column->SetChildForceExpandHeight(false);
  RectTransform* row = Child({10, 100});
  auto* rowGroup = row->GetObject().AddComponent<engine::HorizontalLayoutGroup>();
  rowGroup->SetChildControlWidth(true);
  rowGroup->SetChildControlHeight(true);
  RectTransform* cell =
      Rect("Cell", &row->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {5, 5});
  // One call on the outer group has to settle both levels, parents first: a cell sized before its
  // row would get the row's old width of 10 instead of 400.
  engine::LayoutGroup::RebuildLayoutImmediate(*group);
  EXPECT_EQ(Box(row), glm::vec4(0, 500, 400, 600));
  EXPECT_EQ(Box(cell), glm::vec4(0, 500, 400, 600)) << "the row's width came from the column";
}

}  // namespace
