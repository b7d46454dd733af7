#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/TestWorld.h"

namespace {

struct Layout {
  int pixelSize;  // the em the layout chose, from its line height against the full size's
  int lines;
  glm::ivec2 size;
};

}  // namespace

// A label too long for its rectangle first shrinks on one line, not below its floor, then
// (when it wraps) breaks into lines at the largest size whose lines fit the height; one that
// fits, or has no floor, keeps its size.
TEST(TextLabelLayoutTest, ShrinksTowardItsFloorThenWraps) {
  testing_support::TestWorld w;
  engine::TextSystem& text = w->System<engine::TextSystem>();
  auto* label = w->CreateObject("Label")->AddComponent<engine::TextLabel>();
  label->SetFont("Fonts/DejaVuSans-Bold");
  label->SetFontSize(40);
  const float unbounded = std::numeric_limits<float>::infinity();
  const int fullLine = text.LineHeight("Fonts/DejaVuSans-Bold", 40);
  auto lay = [&](const char* t, float floor, bool wrap, float width, float height) {
    label->SetText(t);
    label->SetMinFontSize(floor);
    label->SetWrapping(wrap);
    const engine::TextBlock& b = engine::LayOutLabel(text, *label, width, height, 1, 0);
    return Layout{static_cast<int>(std::lround(40.0f * b.lineHeight / fullLine)),
                  static_cast<int>(b.lines.size()), b.size};
  };
  const int wide = lay("Continue", 0, false, unbounded, unbounded).size.x;
  ASSERT_GT(wide, 100);

  struct Case {
    const char* what;
    const char* text;
    float floor;
    bool wrap;
    float width, height;
    int minSize, maxSize, lines;
  } cases[] = {
      {"fits: its size", "Continue", 20, true, 1000, 100, 40, 40, 1},
      {"a little too wide: shrinks on one line", "Continue", 20, true, wide * 0.8f, 100, 28, 33, 1},
      {"no floor: keeps its size and wraps", "Continue again", 0, true, wide * 1.1f, 200, 40, 40,
       2},
      {"far too wide: wraps, shrinking till its lines fit the height", "Continue and play again",
       30, true, wide * 1.2f, 100, 30, 34, 2},
      {"too wide and not wrapping: stays at the floor", "Continue and play again", 30, false,
       wide * 0.5f, 100, 30, 30, 1},
      {"too tall for one line: shrinks to its height", "Play", 10, true, 1000, fullLine * 0.6f, 20,
       25, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Layout l = lay(c.text, c.floor, c.wrap, c.width, c.height);
    EXPECT_GE(l.pixelSize, c.minSize);
    EXPECT_LE(l.pixelSize, c.maxSize);
    EXPECT_EQ(l.lines, c.lines);
    if (c.wrap || l.pixelSize > c.floor) {
      EXPECT_LE(l.size.x, c.width + 0.5f) << "as wide as room";
    }
  }
}
