/*
 * Checks the median taken over recorded frame times and the text of the report built from the same
 * samples.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameTimes.h"

using engine::FrameTimes;

TEST(FrameTimesTest, MedianOfUnsortedOddAndEvenCounts) {
  struct Case {
    std::vector<double> ms;
    double median;
  } cases[] = {
      {{}, 0}, {{7}, 7}, {{9, 1, 5}, 5}, {{4, 1, 3, 2}, 2.5}, {{10, 10, 1, 30, 10}, 10},
  };
  // An even count averages the two middle values after sorting: 4, 1, 3, 2 gives (2 + 3) / 2 =
  // 2.5.
  for (const Case& c : cases) {
    FrameTimes t;
    for (double ms : c.ms) t.Add(ms);
    EXPECT_DOUBLE_EQ(t.Median(), c.median) << c.ms.size() << " frames";
  }
}

TEST(FrameTimesTest, ReportListsEveryFrameAndLeavesTheSkippedOnesOutOfTheMedian) {
  FrameTimes t;
  for (double ms : {250.0, 20.0, 10.0, 20.0}) t.Add(ms);
  const std::string r = t.Report(1);
  EXPECT_NE(r.find("frame 0: 250.00 ms\n"), std::string::npos) << r;
  EXPECT_NE(r.find("frame 3: 20.00 ms\n"), std::string::npos) << r;
  // Leaving out frame 0 keeps 20, 10 and 20, whose median is 20 ms, and 1000 / 20 gives 50 fps.
  EXPECT_NE(r.find("median 20.00 ms (50.0 fps) over 3 frames after the first 1"), std::string::npos)
      << r;
  // Skipping more than there is reports an empty median rather than reading past the end.
  EXPECT_NE(t.Report(9).find("median 0.00 ms over 0 frames"), std::string::npos);
}
