#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderGlobals.h"
#include "game/presentation/BendControllerRadial.h"
#include "game/presentation/RoadController.h"
#include "game/presentation/SplineFollowerController.h"
#include "game/ui/UIMainMenuLayout.h"
#include "tests/e2e/GameDriver.h"

using e2e_testing::Game;
using e2e_testing::UIState;

namespace {

glm::vec3 RigPosition(Game& g) {
  return g.w->Find("Camera Rig")->GetTransform().Position();
}

bool BendKeyword(Game& g) {
  return g.w->System<engine::ShaderGlobals>().IsKeywordEnabled("BEND_ON");
}

glm::vec4 Global(Game& g, const char* name) {
  return g.w->System<engine::ShaderGlobals>().GetGlobalVector(
      engine::ShaderGlobals::PropertyToID(name));
}

}  // namespace

// After the tutorial the road shows the first regular level's node with the marker on it;
// a level hides the road and flattens the world; winning it brings back the bent road,
// where the marker walks to the next node while the camera glides one spacing forward,
// and the reached node lights up and bursts.
TEST(RoadFlowTest, WinningALevelWalksTheMarkerToTheNextNode) {
  Game g(3);
  g.w.prefs->SetInt("CompleteLevelsCount", 3);
  ASSERT_TRUE(g.ReachState(UIState::Start));
  game::RoadController* road = game::RoadController::Instance();
  game::SplineFollowerController* follower = game::SplineFollowerController::Instance();
  ASSERT_TRUE(road && follower);
  ASSERT_EQ(follower->FollowerType(), game::SplineFollowerType::Path);
  const engine::Spline& spline = *road->SplineComputer();
  const int start = road->NodesStartOffset();
  const float spacing = road->VerticalDistance();
  const glm::vec3 forward = game::SplineFollowerController::kWorldForward;
  ASSERT_TRUE(g.RunUntil([&] { return !follower->Moving(); }, 3));
  EXPECT_NEAR(follower->MarkerPercent(), spline.PointPercent(start), 1e-6);
  EXPECT_LT(glm::distance(RigPosition(g), follower->CameraInitPosition()), 1e-3f);
  EXPECT_EQ(road->Renderers()[0]->Text()->Text(), "4") << "the first regular level";
  EXPECT_TRUE(BendKeyword(g));

  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  const glm::vec3 levelRig = RigPosition(g);
  EXPECT_FALSE(road->GetObject().ActiveInHierarchy()) << "no road under a level";
  EXPECT_FALSE(BendKeyword(g)) << "a level is drawn flat";
  EXPECT_NEAR(Global(g, "_Curvature").x, 0.01f, 1e-7f) << "published all the same";

  g.PlayToTheEnd();
  ASSERT_TRUE(g.Level() && g.Level()->CompleteWithVictory());
  ASSERT_TRUE(g.ReachState(UIState::Finish));
  ASSERT_TRUE(g.TapEndScreenControl());
  ASSERT_TRUE(g.RunUntil([&] { return road->GetObject().ActiveInHierarchy(); }, 5));
  EXPECT_TRUE(follower->Moving());
  EXPECT_TRUE(BendKeyword(g));
  const glm::vec3 shownAt = RigPosition(g);
  EXPECT_LT(glm::distance(shownAt, follower->CameraInitPosition()), 0.05f)
      << "the glide starts at the finished level's node";
  ASSERT_EQ(road->EndPointIndex(), 1);
  ASSERT_TRUE(g.RunUntil([&] { return !follower->Moving(); }, 3));
  EXPECT_NEAR(follower->MarkerPercent(), spline.PointPercent(start + 1), 1e-6);
  EXPECT_LT(glm::distance(RigPosition(g), follower->CameraInitPosition() + forward * spacing),
            1e-3f)
      << "one spacing forward";
  EXPECT_EQ(road->Renderers()[1]->Text()->Text(), "5");
  engine::Object* reached = spline.GetNode(start + 1);
  ASSERT_TRUE(reached);
  EXPECT_TRUE(reached->GetTransform().Find("Level Node")->Find("Node Burst"))
      << "the reached node bursts";
  const glm::vec3 camera = engine::Camera::Main(*g.w)->GetTransform().Position();
  EXPECT_LT(glm::distance(glm::vec3(Global(g, "_CurveOrigin")), camera), 1e-4f)
      << "the bend follows the camera";
  EXPECT_TRUE(g.ReachState(UIState::Start));
  EXPECT_EQ(g.Level(), nullptr);

  // The next level is framed from where the first one was, not from the road's glide.
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  EXPECT_LT(glm::distance(RigPosition(g), levelRig), 1e-4f);
}

// The object marker rides to the next node too, but only the path marker lights the node
// it reaches; a walk under way blocks another.
TEST(RoadFlowTest, TheObjectMarkerMovesWithoutReachingTheNode) {
  Game g(5);
  g.w.prefs->SetInt("CompleteLevelsCount", 3);
  ASSERT_TRUE(g.ReachState(UIState::Start));
  game::RoadController* road = game::RoadController::Instance();
  game::SplineFollowerController* follower = game::SplineFollowerController::Instance();
  ASSERT_TRUE(g.RunUntil([&] { return !follower->Moving(); }, 3));
  const int k = road->EndPointIndex() + road->NodesStartOffset();
  engine::Transform* node = road->SplineComputer()->GetNode(k)->GetTransform().Find("Level Node");
  ASSERT_TRUE(node && node->Find("Node Burst")) << "the path marker's arrival burst";
  g.w.StepSeconds(2);  // the burst is over
  ASSERT_FALSE(node->Find("Node Burst"));

  follower->SetFollowerType(game::SplineFollowerType::Object);
  follower->Move();
  ASSERT_TRUE(follower->Moving());
  g.w.Step();
  EXPECT_NEAR(follower->MarkerPercent(), road->SplineComputer()->PointPercent(k - 1), 0.02);
  g.w.StepSeconds(0.5);
  const double halfway = follower->MarkerPercent();
  follower->Move();  // a walk under way is not restarted
  g.w.Step();
  EXPECT_GE(follower->MarkerPercent(), halfway);
  ASSERT_TRUE(g.RunUntil([&] { return !follower->Moving(); }, 3));
  EXPECT_NEAR(follower->MarkerPercent(), road->SplineComputer()->PointPercent(k), 1e-6);
  EXPECT_FALSE(node->Find("Node Burst"));
  EXPECT_EQ(node->LocalScale(), glm::vec3(1.0f)) << "no bounce";
}

// However far the player gets, the shipped road (three tutorials before it) has a node for
// the next level, showing its number, a node behind it to walk from and nodes ahead of it.
TEST(RoadFlowTest, TheShippedRoadAlwaysHasTheNextLevelsNode) {
  Game g(3);
  g.w.prefs->SetInt("CompleteLevelsCount", 3);
  ASSERT_TRUE(g.ReachState(UIState::Start));
  game::RoadController* road = game::RoadController::Instance();
  const int nodes = static_cast<int>(road->Renderers().size());
  for (int completed = 4; completed <= 60; ++completed) {
    SCOPED_TRACE(completed);
    g.Prefs()->SetCompleteLevelsCount(completed);
    road->ReinitRenderersIfNeeded();
    const int next = road->EndPointIndex();
    ASSERT_GE(next, 1);
    ASSERT_LT(next + 5, nodes) << "nodes ahead to fill the screen";
    EXPECT_EQ(road->Renderers()[next]->Text()->Text(), std::to_string(completed + 1));
  }
}

// The road camera slides along the road to show the marker's node at the height the menu
// asks for, and the slide holds when it is asked during a walk: the walk ends framed, and
// so do later walks.
TEST(RoadFlowTest, TheCameraFramesTheMarkersNodeWhereAsked) {
  Game g(5);
  g.w.prefs->SetInt("CompleteLevelsCount", 5);
  ASSERT_TRUE(g.ReachState(UIState::Start));
  game::RoadController* road = game::RoadController::Instance();
  game::SplineFollowerController* follower = game::SplineFollowerController::Instance();
  ASSERT_TRUE(g.RunUntil([&] { return !follower->Moving(); }, 3));
  // The menu asks for its own height every frame; here the test asks.
  engine::Transform* menu = g.CanvasPart("Main Menu");
  ASSERT_TRUE(menu && menu->GetObject().GetComponent<game::UIMainMenuLayout>());
  menu->GetObject().GetComponent<game::UIMainMenuLayout>()->SetEnabled(false);
  const engine::Camera* camera = engine::Camera::Main(*g.w);
  auto nodeHeight = [&] {
    const int k = road->EndPointIndex() + road->NodesStartOffset();
    return camera->WorldToScreenPoint(road->SplineComputer()->GetNode(k)->GetTransform().Position())
        .y;
  };
  const float height = static_cast<float>(camera->PixelHeight());
  for (float share : {0.3f, 0.45f}) {
    SCOPED_TRACE(share);
    const glm::vec3 before = RigPosition(g);
    follower->FrameMarkerAt(share * height);
    EXPECT_NEAR(nodeHeight(), share * height, 1.0f);
    EXPECT_LT(glm::distance(RigPosition(g), follower->CameraInitPosition() +
                                                game::SplineFollowerController::kWorldForward *
                                                    (road->VerticalDistance() *
                                                     static_cast<float>(road->EndPointIndex()))),
              1e-3f)
        << "the rest pose moves with the framing";
    if (share > 0.3f) {
      EXPECT_LT(RigPosition(g).z, before.z) << "higher on the screen: further back";
    }
  }

  // Asked again half-way through a walk, for a lower place: the walk ends there.
  g.Prefs()->SetCompleteLevelsCount(6);
  follower->Move();
  ASSERT_TRUE(follower->Moving());
  g.w.StepSeconds(0.4);
  follower->FrameMarkerAt(0.25f * height);
  ASSERT_TRUE(g.RunUntil([&] { return !follower->Moving(); }, 3));
  EXPECT_NEAR(nodeHeight(), 0.25f * height, 1.0f);
}
