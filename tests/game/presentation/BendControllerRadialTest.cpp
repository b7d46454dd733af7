/*
 * Builds a camera and a bend controller from JSON, steps the world and reads back the global
 * shader vectors and keywords the controller published. Build has to run first in each test,
 * because it creates the controller and takes the step that publishes the first values. The tests
 * then change the controller or move the camera, and step again where the new values come from the
 * per-frame update.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/render/ShaderGlobals.h"
#include "game/presentation/BendControllerRadial.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;

// A bend around an authored origin or the main camera, along a turned reference object.
class BendTest : public ::testing::Test {
 protected:
  // The two flags choose the cases: without an authored origin the reference is null and the main
  // camera takes its place, and waves sets the wave keyword. The remaining values are fixed and
  // differ from one another, so a mix-up between properties would show.
  void Build(bool authoredOrigin, bool waves) {
    board_testing::Build(*w, {{"name", "Camera"},
                              {"id", "camera"},
                              {"transform", {{"position", {1, 8, -6}}}},
                              {"components", json::array({game_testing::MainCamera()})}});
    board_testing::Build(*w, {{"name", "Origin"}, {"transform", {{"position", {0, 2, 3}}}}});
    board_testing::Build(
        *w, {{"name", "Bend"},
             {"children",
              json::array(
                  {{{"name", "Origin"}, {"id", "origin"}, {"transform", {{"position", {0, 2, 3}}}}},
                   {{"name", "Reference"},
                    {"id", "reference"},
                    {"transform", {{"rotation", {0, 90, 0}}}}}})},
             {"components",
              json::array({{{"type", "BendControllerRadial"},
                            {"fields",
                             {{"m_bendOn", true},
                              {"m_curveOrigin", authoredOrigin ? json("origin") : json(nullptr)},
                              {"m_referenceDirection", "reference"},
                              {"m_curvature", 50},
                              {"m_xScale", 0.25},
                              {"m_zScale", 2},
                              {"m_flatMargin", 4},
                              {"m_horizonWaves", waves},
                              {"m_horizonWaveFrequency", 0.7}}}}})}});
    bend = game::BendControllerRadial::Instance();
    // A fatal assertion leaves only this helper, not the test that called it. The tests therefore
    // check HasFatalFailure before they use the controller.
    ASSERT_NE(bend, nullptr);
    w.Step();
  }
  glm::vec4 Vector(const char* name) const {
    return globals().GetGlobalVector(engine::ShaderGlobals::PropertyToID(name));
  }
  bool Keyword(const char* name) const { return globals().IsKeywordEnabled(name); }
  const engine::ShaderGlobals& globals() const { return w.world->System<engine::ShaderGlobals>(); }
  // Measures the distance over all four components together, so a stray value in the unused w
  // fails as well. The values are printed only on failure.
  static void Near(glm::vec4 a, glm::vec4 b) {
    EXPECT_LT(glm::distance(a, b), 1e-5f) << a.x << "," << a.y << "," << a.z << "," << a.w;
  }

  testing_support::TestWorld w;
  game::BendControllerRadial* bend = nullptr;
};

// Every value is published each frame; switching the bend off keeps publishing them and
// only clears "BEND_ON".
TEST_F(BendTest, PublishesEveryParameterWhetherOnOrOff) {
  Build(true, true);
  ASSERT_FALSE(HasFatalFailure());
  // Goes on, off and on again, so the keyword has to follow in both directions while the vectors
  // stay the same.
  for (bool on : {true, false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    bend->EnableBending(on);
    w.Step();
    EXPECT_EQ(Keyword("BEND_ON"), on);
    EXPECT_TRUE(Keyword("HORIZON_WAVES"));
    Near(Vector("_CurveOrigin"), {0, 2, 3, 0});
    // The reference is turned 90 degrees about Y, which carries its forward direction from (0, 0,
    // 1) to (1, 0, 0).
    Near(Vector("_ReferenceDirection"), {1, 0, 0, 0});
    // The authored curvature is scaled by 0.00001 before it is published: 50 becomes 0.0005.
    EXPECT_FLOAT_EQ(Vector("_Curvature").x, 0.0005f) << "authored 50";
    // The x and z scales keep their own places in the vector, and y stays 0.
    Near(Vector("_Scale"), {0.25f, 0, 2, 0});
    EXPECT_FLOAT_EQ(Vector("_FlatMargin").x, 4);
    EXPECT_FLOAT_EQ(Vector("_HorizonWaveFrequency").x, 0.7f);
  }
}

// Without an authored origin the bend follows the main camera as it moves; without waves
// their keyword is off; a disabled controller leaves the scene flat.
TEST_F(BendTest, FollowsTheCameraWithoutAnOriginAndFlattensWhenDisabled) {
  Build(false, false);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(Keyword("HORIZON_WAVES"));
  Near(Vector("_CurveOrigin"), {1, 8, -6, 0});
  // The origin is read anew in the update, so the camera's move shows after one step. A position
  // stored at start-up would still give z = -6.
  w->Find("Camera")->GetTransform().SetPosition({1, 8, 10});
  w.Step();
  Near(Vector("_CurveOrigin"), {1, 8, 10, 0});
  // No step follows, so the zeros must be written by the disabling itself; a disabled controller
  // gets no further update in which to do it.
  bend->SetEnabled(false);
  Near(Vector("_CurveOrigin"), {0, 0, 0, 0});
  EXPECT_EQ(Vector("_Curvature").x, 0);
}

}  // namespace
