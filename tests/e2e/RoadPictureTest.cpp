/*
 * Runs the game on its main menu, drawn offscreen, and judges where the marker stands and how far
 * the path reaches by the colour of pixels around chosen spline points. The picture, the settings
 * and the driver share one world, so a step taken through the driver moves what the next picture
 * shows. Colour checks read the last picture taken, so p.Take() has to come after the steps and
 * before the samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/Transform.h"
#include "game/presentation/RoadController.h"
#include "game/presentation/SplineFollowerController.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/OffscreenPicture.h"

using e2e_testing::UIState;

namespace {

// The main-menu road drawn offscreen at 540×960, bent, before and after the marker walks
// to the next node, with each kind of marker. The pictures stay in
// $TMPDIR/bottlelift-road-pictures/.
class RoadPicture : public ::testing::Test {
 protected:
  RoadPicture() { p.w.prefs->SetInt("CompleteLevelsCount", 5); }

  // As after a win: one more level behind the player, then the walk.
  void WinAndWalk() {
    // Progress goes up before Move(), because the walk's target is worked out from it; the two
    // passes of the test take the completed count from 5 to 6, then to 7.
    g.Prefs()->SetLevelIndex(g.Prefs()->LevelIndex() + 1);
    g.Prefs()->SetCompleteLevelsCount(g.Prefs()->CompleteLevelsCount() + 1);
    follower()->Move();
    ASSERT_TRUE(follower()->Moving());
  }
  game::SplineFollowerController* follower() { return game::SplineFollowerController::Instance(); }
  game::RoadController* road() { return game::RoadController::Instance(); }
  // EndPointIndex() counts from the first regular level's node, and the offset turns that into a
  // point index on the spline, which also has points before that node.
  int Next() { return road()->EndPointIndex() + road()->NodesStartOffset(); }
  glm::vec3 NodePosition(int point) {
    return road()->SplineComputer()->GetNode(point)->GetTransform().Position();
  }
  // Share of the pixels round where a marker stands on the node that pass the test.
  template <class F>
  float AtNode(int point, F&& test) {
    // The point is lifted 0.9 world units above the node before projection, and the box reaches 14
    // pixels to each side of it. A share of 0.15 is then roughly an 11 by 11 pixel patch.
    const glm::vec2 s = p.OnScreen(NodePosition(point) + glm::vec3(0, 0.9f, 0));
    return p.Share(engine::UIRect{s.x - 14, s.y - 14, 28, 28}, 0, test);
  }
  // The road's colour on the stretch between two nodes that the menu leaves in view: the
  // orange path, or the bare road.
  glm::u8vec4 Between(int from, int to) {
    const engine::Spline& spline = *road()->SplineComputer();
    const engine::UIRect menu[] = {p.RectOf({"Main Menu", "Play"}), p.RectOf({"Upgrade"}),
                                   p.RectOf({"Level Indicator"}),
                                   p.RectOf({"Main Menu", "Title Plate"})};
    // Tries points from 40% of the way onwards and samples the first that no menu part covers,
    // since a covered one would give the menu's colour.
    for (double f = 0.4; f <= 0.75; f += 0.05) {
      const double at = spline.PointPercent(from) * (1 - f) + spline.PointPercent(to) * f;
      const glm::vec2 s = p.OnScreen(spline.EvaluatePosition(at));
      if (std::none_of(std::begin(menu), std::end(menu),
                       [&](const engine::UIRect& r) { return r.Contains(s); }))
        return p.At(s);
    }
    // The colour returned after this is no sample and would pass a "not orange" check, so the
    // recorded failure is what fails the test.
    ADD_FAILURE() << "the menu hides the stretch";
    return {};
  }

  // Declaration order matters: settings and the driver are built from the picture's world and must
  // be destroyed before it.
  testing_support::LogCapture quiet;
  e2e_testing::Picture p;
  game_testing::ScopedSettingsStore settings{p.w.assets.get()};
  e2e_testing::GameDriver g{p.w, 5};
};

// No pixel passes two of these tests: pink needs more blue than green and orange the reverse,
// while blue needs red well below blue.
bool Pink(glm::u8vec4 c) {
  return c.r > 180 && c.b > c.g && c.g < c.r * 0.7f;
}
bool Blue(glm::u8vec4 c) {
  return c.b > 160 && c.r < c.b * 0.6f;
}
bool Orange(glm::u8vec4 c) {
  return c.r > 150 && c.r - c.b > 80 && c.g > c.b;
}

}  // namespace

TEST_F(RoadPicture, TheMarkerWalksToTheNextNodeOnTheBentRoad) {
  ASSERT_TRUE(g.ReachState(UIState::Start));
  // A walk under way blocks another, so the opening one must end first.
  ASSERT_TRUE(g.RunUntil([&] { return !follower()->Moving(); }, 3));
  struct Kind {
    game::SplineFollowerType type;
    const char* name;
    bool (*marker)(glm::u8vec4);
  };
  for (const Kind kind : {Kind{game::SplineFollowerType::Path, "path", Pink},
                          Kind{game::SplineFollowerType::Object, "object", Blue}}) {
    SCOPED_TRACE(kind.name);
    follower()->SetFollowerType(kind.type);
    WinAndWalk();
    // A fatal assertion inside WinAndWalk() only leaves that helper, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    const int to = Next();
    p.Take();
    p.Save("bottlelift-road-pictures", std::string("road-") + kind.name + "-before");
    EXPECT_TRUE(p.w->System<engine::ShaderGlobals>().IsKeywordEnabled("BEND_ON"));
    EXPECT_GT(AtNode(to - 1, kind.marker), 0.15f) << "the marker on the finished level's node";
    EXPECT_LT(AtNode(to, kind.marker), 0.05f);
    if (kind.type == game::SplineFollowerType::Path) {
      const glm::u8vec4 c = Between(to - 1, to);
      EXPECT_FALSE(Orange(c)) << "the path ends at the finished level: " << int(c.r) << ","
                              << int(c.g) << "," << int(c.b);
    }
    ASSERT_TRUE(g.RunUntil([&] { return !follower()->Moving(); }, 3));
    p.w.StepSeconds(0.5);  // the reached node's bounce
    p.Take();
    p.Save("bottlelift-road-pictures", std::string("road-") + kind.name + "-after");
    EXPECT_GT(AtNode(to, kind.marker), 0.15f) << "the marker on the next node";
    EXPECT_LT(AtNode(to - 1, kind.marker), 0.05f);
    if (kind.type == game::SplineFollowerType::Path) {
      const glm::u8vec4 c = Between(to - 1, to);
      EXPECT_TRUE(Orange(c)) << "the path reaches the next node: " << int(c.r) << "," << int(c.g)
                             << "," << int(c.b);
    }
  }
}
