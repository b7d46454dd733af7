/*
 * Draws from seeded engine::Random generators to pin down range ends and repeatability: integer
 * ranges leave out their upper end, floats stay within both, and equal seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

TEST(RandomTest, RangesReachTheirDocumentedEnds) {
  engine::Random r(42);
  std::set<int> ints;
  float fmin = 10, fmax = -10;
  // With only 20 possible integers, this many draws make missing 60 or 79 practically impossible.
  for (int i = 0; i < 200000; ++i) {
    ints.insert(r.Range(60, 80));
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float f = r.Range(0.5f, 1.0f);
    fmin = std::min(fmin, f);
    fmax = std::max(fmax, f);
  }
  EXPECT_EQ(*ints.begin(), 60);
  EXPECT_EQ(*ints.rbegin(), 79) << "integer ranges exclude their end";
  EXPECT_EQ(ints.size(), 20u);
  EXPECT_GE(fmin, 0.5f);
  EXPECT_LE(fmax, 1.0f);
  EXPECT_GT(fmax, 0.9999f);
}

TEST(RandomTest, SameSeedSameSequenceAndEmptyRangeGivesFrom) {
  engine::Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextUInt();
    EXPECT_EQ(x, b.NextUInt());
    // One difference in 100 draws is enough, since single values may coincide.
    differs |= x != c.NextUInt();
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(5, 2), 5);
  EXPECT_EQ(a.Range(-3, -2), -3);
}
