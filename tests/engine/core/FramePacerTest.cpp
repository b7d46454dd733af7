#include <gtest/gtest.h>

#include "engine/core/FramePacer.h"

using engine::FramePacer;

// Frames that end at the given times, at 50 fps (20 ms), and the wait after each.
TEST(FramePacerTest, WithoutVsyncFramesKeepASteadyDeadline) {
  struct Case {
    const char* what;
    std::vector<double> ends, waits;
  } cases[] = {
      {"quick frames wait out the period", {0, 0.005, 0.025}, {0, 0.015, 0.015}},
      // 0.030 is late for 0.020, but the next deadline stays at 0.040: no drift.
      {"a slightly late frame does not move the schedule", {0, 0.030, 0.031}, {0, 0, 0.009}},
      // Far behind: start again from now rather than rushing frames out to catch up.
      {"a long stall starts a new schedule", {0, 0.5, 0.505}, {0, 0, 0.015}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer p;
    for (size_t i = 0; i < c.ends.size(); ++i)
      EXPECT_NEAR(p.Delay(c.ends[i], 50, false), c.waits[i], 1e-9) << "frame " << i;
  }
}

TEST(FramePacerTest, WithVsyncOnlyFramesFarTooQuickWait) {
  FramePacer p;
  EXPECT_EQ(p.Delay(1.0, 50, true), 0);
  // A swap that blocked for about a period: no extra wait, even a little early.
  EXPECT_EQ(p.Delay(1.019, 50, true), 0);
  EXPECT_EQ(p.Delay(1.036, 50, true), 0);
  // A swap that did not wait at all (vsync ignored): held to most of a period.
  EXPECT_NEAR(p.Delay(1.037, 50, true), 0.015, 1e-9);
  EXPECT_NEAR(p.Delay(1.053, 50, true), 0.015, 1e-9);
}
