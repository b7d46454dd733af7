/*
 * Checks how queued pointer, key and touch events become per-frame state. Events wait until Latch
 * folds them into what the getters report, so each Latch stands for one new frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"

using engine::Input;
using engine::Key;
using engine::TouchPhase;

TEST(InputTest, QuickTapBetweenFramesIsSeenForOneFrame) {
  Input in;
  in.QueuePointerDown({10, 20});
  in.QueuePointerUp({11, 21});
  in.Latch();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  // Press and release both fell into this frame, so both edges are reported though the button ends
  // up not held.
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_EQ(in.MousePosition(), glm::vec2(11, 21));
  in.Latch();
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_FALSE(in.GetMouseButtonUp(0));
}

TEST(InputTest, HeldPointerKeysAndTouchPhases) {
  Input in;
  in.QueuePointerDown({1, 1});
  in.QueueKey(Key::Space, true);
  in.QueueTouch(3, TouchPhase::Began, {5, 5});
  in.QueueTouch(3, TouchPhase::Moved, {6, 5});
  in.Latch();
  EXPECT_TRUE(in.GetKeyDown(Key::Space));
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began) << "a touch that began is not missed";
  // The phase stays Began while the position already comes from the later move.
  EXPECT_EQ(in.GetTouch(0).position, glm::vec2(6, 5));

  in.QueueKey(Key::Space, true);  // key repeat is not a new press
  in.Latch();
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetKeyDown(Key::Space));
  EXPECT_TRUE(in.GetKey(Key::Space));
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);

  in.QueueKey(Key::Space, false);
  in.QueueTouch(3, TouchPhase::Ended, {6, 5});
  in.Latch();
  EXPECT_TRUE(in.GetKeyUp(Key::Space));
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.Latch();
  // An ended touch is reported for one frame and dropped by the next Latch.
  EXPECT_EQ(in.TouchCount(), 0);
}
