#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/platform/web/BrowserInput.h"

using engine::BrowserInput;
using engine::Input;
using engine::TouchPhase;
using Phase = BrowserInput::Phase;

namespace {

// A 360×640 CSS pixel canvas drawn at 720×1280 pixels (device pixel ratio 2).
struct Page {
  BrowserInput browser;
  Input input;
  Page() { browser.SetSizes({360, 640}, {720, 1280}); }
  // One frame: what the world sees of the events since the last, then the host's turn.
  void Frame() {
    input.Latch();
    browser.FrameDone(input);
  }
  const engine::Touch* TouchNumber(int id) const {
    for (int i = 0; i < input.TouchCount(); ++i) {
      if (input.GetTouch(i).fingerId == id) return &input.GetTouch(i);
    }
    return nullptr;
  }
};

TEST(BrowserInputTest, CssPixelsFromTheTopBecomeDrawablePixelsFromTheBottom) {
  Page page;
  EXPECT_EQ(page.browser.ToPixels({0, 0}), glm::vec2(0, 1280));
  EXPECT_EQ(page.browser.ToPixels({360, 640}), glm::vec2(720, 0));
  EXPECT_EQ(page.browser.ToPixels({90, 160}), glm::vec2(180, 960));
}

// Browsers deliver a quick tap's start and end between two frames: the game still sees a
// press in one frame and the release in the next, as touches and as the pointer.
TEST(BrowserInputTest, TapWithinOneFrameIsPressedThenReleased) {
  Page page;
  page.browser.Finger(Phase::Down, 7, {90, 160}, page.input);
  page.browser.Finger(Phase::Up, 7, {90, 160}, page.input);
  page.Frame();
  ASSERT_NE(page.TouchNumber(1), nullptr);
  EXPECT_EQ(page.TouchNumber(1)->phase, TouchPhase::Began);
  EXPECT_EQ(page.TouchNumber(1)->position, glm::vec2(180, 960));
  EXPECT_TRUE(page.input.GetMouseButtonDown(0));
  EXPECT_FALSE(page.input.GetMouseButtonUp(0));
  page.Frame();
  ASSERT_NE(page.TouchNumber(1), nullptr);
  EXPECT_EQ(page.TouchNumber(1)->phase, TouchPhase::Ended);
  EXPECT_TRUE(page.input.GetMouseButtonUp(0));
  EXPECT_FALSE(page.input.GetMouseButton(0));
  page.Frame();
  EXPECT_EQ(page.input.TouchCount(), 0);
}

TEST(BrowserInputTest, MouseClickWithinOneFrameIsPressedThenReleased) {
  Page page;
  page.browser.Mouse(Phase::Down, {10, 20}, page.input);
  page.browser.Mouse(Phase::Up, {10, 20}, page.input);
  page.Frame();
  ASSERT_NE(page.TouchNumber(0), nullptr);
  EXPECT_EQ(page.TouchNumber(0)->phase, TouchPhase::Began);
  EXPECT_TRUE(page.input.GetMouseButtonDown(0));
  page.Frame();
  EXPECT_EQ(page.TouchNumber(0)->phase, TouchPhase::Ended);
  EXPECT_TRUE(page.input.GetMouseButtonUp(0));
}

// The first finger drives the pointer; a second one is a touch of its own, and lifting
// it leaves the pointer held. Numbers are reused once a finger is up.
TEST(BrowserInputTest, SeveralFingersAreTouchesAndTheFirstIsThePointer) {
  Page page;
  page.browser.Finger(Phase::Down, 100, {10, 10}, page.input);
  page.Frame();
  page.browser.Finger(Phase::Down, 200, {300, 600}, page.input);
  page.browser.Finger(Phase::Move, 100, {20, 10}, page.input);
  page.Frame();
  ASSERT_EQ(page.input.TouchCount(), 2);
  EXPECT_EQ(page.TouchNumber(1)->phase, TouchPhase::Moved);
  EXPECT_EQ(page.TouchNumber(2)->phase, TouchPhase::Began);
  EXPECT_EQ(page.TouchNumber(2)->position, glm::vec2(600, 80));
  EXPECT_EQ(page.input.MousePosition(), glm::vec2(40, 1260));  // the first finger's move
  page.browser.Finger(Phase::Move, 200, {310, 600}, page.input);
  page.browser.Finger(Phase::Up, 200, {310, 600}, page.input);
  page.Frame();
  EXPECT_EQ(page.TouchNumber(2)->phase, TouchPhase::Ended);
  EXPECT_EQ(page.input.MousePosition(), glm::vec2(40, 1260));
  EXPECT_TRUE(page.input.GetMouseButton(0));
  EXPECT_FALSE(page.input.GetMouseButtonUp(0));
  page.browser.Finger(Phase::Cancel, 100, {20, 10}, page.input);
  page.Frame();
  EXPECT_EQ(page.TouchNumber(1)->phase, TouchPhase::Canceled);
  EXPECT_TRUE(page.input.GetMouseButtonUp(0));
  page.browser.Finger(Phase::Down, 300, {5, 5}, page.input);
  page.Frame();
  ASSERT_NE(page.TouchNumber(1), nullptr);
  EXPECT_EQ(page.TouchNumber(1)->phase, TouchPhase::Began);
  EXPECT_TRUE(page.input.GetMouseButtonDown(0));
}

TEST(BrowserInputTest, FingersBeyondTenAndUnknownOnesAreIgnored) {
  Page page;
  for (int id = 0; id < 11; ++id) page.browser.Finger(Phase::Down, id, {1, 1}, page.input);
  page.browser.Finger(Phase::Move, 99, {1, 1}, page.input);
  page.browser.Finger(Phase::Up, 98, {1, 1}, page.input);
  page.Frame();
  EXPECT_EQ(page.input.TouchCount(), 10);
  EXPECT_EQ(page.TouchNumber(11), nullptr);
}

}  // namespace
