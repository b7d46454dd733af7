/*
 * Checks the punch and shake motions both as tweens on a transform and as the bare TweenMotion
 * functions that compute the curve or the points. The tween tests advance time in small steps and
 * look at the offset from the start after each one, so limits are tested along the whole way and
 * not just at the end. Shake points are built from seeded Random objects, which keeps those runs
 * repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenMotion.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::TweenMotion;
using engine::TweenSystem;
using testing_support::TestWorld;

struct PunchCase {
  int vibrato;
  float elasticity;
};
// Includes the edges: elasticity 0 allows no swing below the start, and vibrato 0 must still give
// one push.
const PunchCase kPunchCases[] = {{10, 1}, {10, 0}, {3, 0.5f}, {1, 1}, {0, 1}};

TEST(ScalePunchTest, EndsAtItsStartAndStaysWithinPunchAndElasticity) {
  for (PunchCase c : kPunchCases) {
    SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << " elasticity " << c.elasticity);
    TestWorld w;
    auto& tweens = w->System<TweenSystem>();
    engine::Object* o = w->CreateObject("Pivot");
    // The y punch is 1, so the y offset is the fraction itself; x should move half as far, and z
    // not at all.
    const glm::vec3 start(2, 1, 1), punch(0.5f, 1, 0);
    o->GetTransform().SetLocalScale(start);
    int done = 0;
    tweens.ScalePunch(o->GetTransform(), punch, 0.5f, c.vibrato, c.elasticity).OnComplete([&] {
      ++done;
    });
    float highest = -1, lowest = 1;
    // Half a second in steps of 0.0005 takes about 1000 updates. The limit of 1100 leaves room for
    // rounding and still ends the loop if the tween never completes.
    for (int i = 0; i < 1100 && done == 0; ++i) {
      tweens.Update(0.0005f, 0.0005f);
      glm::vec3 s = o->GetTransform().LocalScale();
      float f = (s.y - start.y) / punch.y;  // fraction of the punch along y
      EXPECT_NEAR(s.x - start.x, f * punch.x, 1e-4f) << "every axis moves with the punch";
      EXPECT_EQ(s.z, start.z);
      highest = std::max(highest, f);
      lowest = std::min(lowest, f);
    }
    ASSERT_EQ(done, 1);
    EXPECT_EQ(o->GetTransform().LocalScale(), start) << "exactly the start";
    EXPECT_LE(highest, 1 + 1e-5f);
    EXPECT_GT(highest, 0.99f) << "the first push reaches the punch";
    EXPECT_GE(lowest, -c.elasticity - 1e-5f);
    if (c.vibrato > 0 && c.elasticity > 0) {
      EXPECT_LT(lowest, -0.4f * c.elasticity) << "it swings back";
    }
  }
}

TEST(ScalePunchTest, OscillatesVibratoTimes) {
  for (PunchCase c : kPunchCases) {
    int pushes = 0;
    float previous = 0;
    for (int i = 1; i <= 100000; ++i) {
      float f = TweenMotion::Punch(i / 100000.0f, c.vibrato, c.elasticity);
      // A push begins where the curve rises from zero or below. Counting zero matters for the
      // first push and for elasticity 0, where the curve has no negative part.
      if (previous <= 0 && f > 0) ++pushes;
      previous = f;
    }
    EXPECT_EQ(pushes, std::max(1, c.vibrato)) << c.vibrato;
  }
}

struct ShakeCase {
  glm::vec3 strength;
  int vibrato;
  float randomness;
  bool snapping;
  bool fadeOut;
};

TEST(PositionShakeTest, StaysWithinStrengthAndEndsAtItsStart) {
  const ShakeCase cases[] = {
      {{1, 1, 1}, 10, 90, false, true},
      {{2, 0.5f, 0}, 20, 180, false, false},
      {{0, 3, 0}, 10, 45, false, true},
      {{30, 30, 0}, 10, 90, true, true},
  };
  for (const ShakeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "strength " << c.strength.x << "," << c.strength.y << ","
                                    << c.strength.z << " snapping " << c.snapping);
    TestWorld w;
    auto& tweens = w->System<TweenSystem>();
    engine::Object* o = w->CreateObject("Camera");
    const glm::vec3 start(3, 4, -10);
    o->GetTransform().SetLocalPosition(start);
    engine::Tween t = tweens.PositionShake(o->GetTransform(), 1, c.strength, c.vibrato,
                                           c.randomness, c.snapping, c.fadeOut);
    float moved = 0;
    while (t.IsActive()) {
      w.Step();
      glm::vec3 p = o->GetTransform().LocalPosition();
      glm::vec3 off = p - start;
      for (int i = 0; i < 3; ++i) {
        // Snapping to whole numbers can add up to half a unit, so a strength of 30 allows 30.5.
        EXPECT_LE(std::abs(off[i]), c.strength[i] + (c.snapping ? 0.5f : 1e-4f)) << i;
        if (c.snapping && t.IsActive()) {
          EXPECT_EQ(p[i], std::round(p[i]));
        }
      }
      moved = std::max(moved, glm::length(off));
    }
    EXPECT_EQ(o->GetTransform().LocalPosition(), start);
    EXPECT_GT(moved, 0.2f * glm::length(c.strength)) << "it did shake";
  }
}

TEST(PositionShakeTest, EachDirectionTurnsFromTheLastOnesOppositeByAtMostRandomness) {
  for (float randomness : {0.0f, 30.0f, 90.0f, 180.0f}) {
    for (glm::vec3 strength : {glm::vec3(1), glm::vec3(1, 1, 0)}) {
      engine::Random random(7);
      std::vector<glm::vec3> points;
      TweenMotion::BuildShake(points, 2, strength, 10, randomness, false, random);
      // Two seconds at vibrato 10 make 20 segments and so 21 points.
      ASSERT_EQ(points.size(), 21u);
      EXPECT_EQ(points.front(), glm::vec3(0));
      EXPECT_EQ(points.back(), glm::vec3(0));
      float widest = 0;
      // The first and last points are zero and have no direction to normalise, so the loop
      // compares just the pairs between them.
      for (size_t i = 1; i + 2 < points.size(); ++i) {
        glm::vec3 back = -glm::normalize(points[i]);
        glm::vec3 next = glm::normalize(points[i + 1]);
        // Rounding can push the dot product slightly past 1, where acos gives NaN; the clamp
        // prevents that.
        float angle = glm::degrees(std::acos(std::clamp(glm::dot(back, next), -1.0f, 1.0f)));
        EXPECT_LE(angle, randomness + 0.05f) << i;
        widest = std::max(widest, angle);
        if (strength.z == 0) {
          EXPECT_EQ(points[i].z, 0);
        }
      }
      if (randomness > 0) {
        EXPECT_GT(widest, randomness * 0.3f) << "the turns are random";
      }
    }
  }
}

TEST(PositionShakeTest, FadeOutShrinksTheOffsets) {
  engine::Random random(3);
  std::vector<glm::vec3> points;
  TweenMotion::BuildShake(points, 1, glm::vec3(1), 10, 90, true, random);
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    // With ten segments the length falls by a tenth per point, from 0.9 at the first to 0.1 at the
    // ninth.
    EXPECT_NEAR(glm::length(points[i]), 1 - i / 10.0f, 1e-4f) << i;
  }
}

}  // namespace
