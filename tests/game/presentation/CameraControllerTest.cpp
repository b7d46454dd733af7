/*
 * Runs a CameraController on a small rig and a level with three camera poses, and checks where the
 * pivot, the lens and the confetti objects end up. The controller moves the pivot while the camera
 * hangs below it, so travel is measured on the pivot and shaking on the camera's local position.
 * Tests that use the level's poses call Init with the level settings before changing state. Time
 * passes only through the world's steps, so a check with no step before it tests an immediate
 * effect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/data/LevelCameraSettings.h"
#include "game/data/SettingsFacade.h"
#include "game/presentation/CameraController.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/support/TestWorld.h"

using namespace board_testing;
using game::CameraController;
using game::CameraState;

namespace {

// Builds an empty object that serves only as a position and a rotation in degrees; configs refer
// to it by id, and tests find it by name.
json Pose(const std::string& id, glm::vec3 at, glm::vec3 euler) {
  return {
      {"name", id},
      {"id", id},
      {"transform", {{"position", {at.x, at.y, at.z}}, {"rotation", {euler.x, euler.y, euler.z}}}}};
}

// A rig (pivot carrying the camera), the road pose, two confetti objects and a level with
// its three poses.
class Rig {
 public:
  Rig() : settings(w.assets.get()) {
    json rig = {
        {"name", "Rig"},
        {"children",
         json::array({{{"name", "Pivot"},
                       {"id", "pivot"},
                       {"children", json::array({{{"name", "Camera"},
                                                  {"id", "camera"},
                                                  {"components",
                                                   json::array({game_testing::MainCamera()})}}})}},
                      Pose("road", {0, 20, -20}, {30, 0, 0}),
                      {{"name", "Confetti"}, {"id", "confetti"}},
                      {{"name", "Confetti2"}, {"id", "confetti2"}}})},
        {"components", json::array({{{"type", "CameraController"},
                                     {"fields",
                                      {{"_camera", "camera"},
                                       {"_winConfettiBlast", "confetti"},
                                       {"_confettiVfx", "confetti2"},
                                       {"_pivot", "pivot"},
                                       {"_roadPosition", "road"},
                                       {"_zoomDistance", 4},
                                       {"_zoomInTime", 0.5},
                                       {"_zoomOutTime", 0.5},
                                       {"_roadFOV", 35},
                                       {"_hudBand", nullptr},
                                       {"_boosterBand", nullptr}}}}})}};
    // Both trees are built before the single step, so the controller has started by the time its
    // camera is fetched.
    rigRoot = Build(*w, rig);
    // The three configs differ in pose, field of view and size, so a test can tell from the values
    // which one was applied.
    json level = {
        {"name", "Level"},
        {"id", "level"},
        {"children",
         json::array({Pose("init", {0, 10, -10}, {40, 0, 0}), Pose("ap", {0, 12, -8}, {55, 0, 0}),
                      Pose("win", {3, 6, -6}, {20, 10, 0})})},
        {"components",
         json::array(
             {{{"type", "LevelCameraSettings"},
               {"fields",
                {{"_initApCameraConfig", {{"Location", "init"}, {"Fov", 50}, {"Size", 6}}},
                 {"_apCameraConfig", {{"Location", "ap"}, {"Fov", 42}, {"Size", 7}}},
                 {"_winCameraConfig", {{"Location", "win"}, {"Fov", 30}, {"Size", 4}}}}}}})}};
    levelRoot = Build(*w, level);
    w.Step();
    rig_ = CameraController::Instance();
    camera = rig_->Camera();
    // Reached through the camera's parent, because the pivot is what the controller moves; the
    // camera keeps its own local offset.
    pivot = &Find<engine::Camera>(rigRoot, "Camera")->GetTransform().Parent()->GetObject();
  }
  game::LevelCameraSettings* Level() {
    return levelRoot->GetComponent<game::LevelCameraSettings>();
  }
  // World position, to be compared with the pivot's world position; the two hang under different
  // roots.
  glm::vec3 At(const std::string& pose) { return levelRoot->GetTransform().Find(pose)->Position(); }

  // The world has to be declared before the settings, which take its asset store when they are
  // built.
  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings;
  engine::Object *rigRoot = nullptr, *levelRoot = nullptr, *pivot = nullptr;
  CameraController* rig_ = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace

TEST(CameraControllerTest, InitPlacesTheRigOnTheFirstPoseWithItsFieldOfViewOnly) {
  Rig r;
  EXPECT_TRUE(r.camera->DepthTexture());
  // The confetti is switched on first, so finding it inactive afterwards proves that Init turned
  // it off.
  r.rig_->SetActiveConfetti(true);
  r.rig_->Init(r.Level());
  EXPECT_NEAR(glm::distance(r.pivot->GetTransform().Position(), r.At("init")), 0, 1e-4);
  EXPECT_FLOAT_EQ(r.camera->FieldOfView(), 50);
  // The pose's config asks for a size of 6, so a 5 here shows that it was left out.
  EXPECT_FLOAT_EQ(r.camera->OrthographicSize(), 5) << "the first pose's size is not applied";
  EXPECT_FALSE(r.rigRoot->GetTransform().Find("Confetti2")->GetObject().ActiveSelf());
}

// The follow covers frame time x rate of the remaining way each frame, capped at all of it.
TEST(CameraControllerTest, FollowApproachesTheDestinationAtItsRateOrSnaps) {
  struct Case {
    float rate, dt, share;
  } cases[] = {
      {2, 1.0f / 60, 1.0f / 30}, {1.5f, 1.0f / 60, 0.025f}, {10, 0.2f, 1}, {2, 0.3f, 0.6f}};
  for (const auto& c : cases) {
    Rig r;
    r.rig_->Init(r.Level());
    engine::Object* target = &r.levelRoot->GetTransform().Find("win")->GetObject();
    // The state change comes before SetDestination, so that the target and rate given there are
    // the ones in force during the step.
    r.rig_->ChangeState(CameraState::MoveToAP);
    r.rig_->SetDestination(target, c.rate);
    const glm::vec3 before = r.pivot->GetTransform().Position();
    r.w.Step(c.dt);
    const glm::vec3 expected = before + (r.At("win") - before) * c.share;
    EXPECT_NEAR(glm::distance(r.pivot->GetTransform().Position(), expected), 0, 1e-3)
        << c.rate << " at " << c.dt;
  }
}

TEST(CameraControllerTest, EndScreenAfterALossOrAWinGoesToTheWinPose) {
  Rig r;
  r.rig_->Init(r.Level());
  r.rig_->ChangeState(CameraState::MoveToAP);
  // The follow takes a share of what remains and so closes in without quite arriving. That is why
  // the time is long and the position is allowed 0.01, more than the lens values.
  r.w.StepSeconds(6);
  EXPECT_NEAR(glm::distance(r.pivot->GetTransform().Position(), r.At("ap")), 0, 0.01);
  EXPECT_NEAR(r.camera->FieldOfView(), 42, 1e-3);
  EXPECT_NEAR(r.camera->OrthographicSize(), 7, 1e-3);
  r.rig_->ChangeState(CameraState::MoveToEndScreen);
  r.w.StepSeconds(4);
  EXPECT_NEAR(glm::distance(r.pivot->GetTransform().Position(), r.At("win")), 0, 0.01);
  const glm::quat q = r.pivot->GetTransform().Rotation();
  const glm::quat want = r.levelRoot->GetTransform().Find("win")->Rotation();
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped; 1 means equal.
  EXPECT_NEAR(std::fabs(glm::dot(q, want)), 1, 1e-4);
  EXPECT_NEAR(r.camera->FieldOfView(), 30, 1e-3);
}

TEST(CameraControllerTest, FieldOfViewTweensLastTheirDurationOrTheDefault) {
  struct Case {
    float duration, lasts;
  } cases[] = {{1, 1}, {-1, 0.4f}, {0.25f, 0.25f}};  // the shipped default is 0.4 s
  for (const auto& c : cases) {
    Rig r;
    r.rig_->Init(r.Level());
    r.rig_->SetFov(80, engine::Ease::Linear, c.duration);
    // Stops about 0.05 s before the end. The tween is linear from 50 to 80, so the one-second case
    // stands near 78.5, clearly below 79.9; the next 0.1 s carries it past the end.
    r.w.StepSeconds(c.lasts - 0.05);
    EXPECT_LT(r.camera->FieldOfView(), 79.9f) << c.duration;
    r.w.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(r.camera->FieldOfView(), 80) << c.duration;
  }
}

TEST(CameraControllerTest, BackToTheRoadTurnsFogOnAndZoomsOutFromTheZoomedPoint) {
  Rig r;
  r.rig_->Init(r.Level());
  r.rig_->ChangeState(CameraState::MoveToAP);
  // Fog is turned off by hand, so finding it on afterwards must be the work of Reset.
  r.w->System<engine::RenderSettings>().SetFog(false);
  r.rig_->Reset();
  EXPECT_TRUE(r.w->System<engine::RenderSettings>().Fog());
  EXPECT_FLOAT_EQ(r.camera->FieldOfView(), 35);
  EXPECT_EQ(r.rig_->CurrentState(), CameraState::None);
  // The road pose and the pivot are siblings under the rig, so their local positions can be
  // compared directly.
  const glm::vec3 road = r.rigRoot->GetTransform().Find("road")->LocalPosition();
  // Exact equality with no step in between: Reset puts the pivot on the road at once instead of
  // letting it travel there.
  EXPECT_EQ(r.pivot->GetTransform().LocalPosition(), road);
  r.rig_->ZoomOutRoad();
  // The zoomed point lies 4 units, the rig's "_zoomDistance", ahead of the road pose. Zooming out
  // jumps there immediately and then travels back, which the 0.6 s below covers, as the zoom takes
  // 0.5 s.
  const glm::vec3 zoomed = road + r.pivot->GetTransform().Forward() * 4.0f;
  EXPECT_NEAR(glm::distance(r.pivot->GetTransform().LocalPosition(), zoomed), 0, 1e-4);
  r.w.StepSeconds(0.6);
  EXPECT_NEAR(glm::distance(r.pivot->GetTransform().LocalPosition(), road), 0, 1e-4);

  r.rig_->WinVFX();
  EXPECT_TRUE(r.rigRoot->GetTransform().Find("Confetti")->GetObject().ActiveSelf());
  // Zooming in hides the win confetti at once, before any step, and ends at the point where
  // zooming out began.
  r.rig_->ZoomInRoad();
  EXPECT_FALSE(r.rigRoot->GetTransform().Find("Confetti")->GetObject().ActiveSelf());
  r.w.StepSeconds(0.6);
  EXPECT_NEAR(glm::distance(r.pivot->GetTransform().LocalPosition(), zoomed), 0, 1e-4);
}

TEST(CameraControllerTest, AShakeMovesTheCameraNotTheRigAndSettlesBack) {
  Rig r;
  const glm::vec3 pivotAt = r.pivot->GetTransform().Position();
  const glm::vec3 cameraAt = r.camera->GetTransform().LocalPosition();
  r.rig_->DoShake({0.5f, {1, 1, 0}, 10, 90});
  float furthest = 0;
  // Keeps the largest offset over 20 frames, because a shake swings through its rest position and
  // one frame alone could catch it near zero.
  for (int i = 0; i < 20; ++i) {
    r.w.Step();
    furthest =
        std::max(furthest, glm::distance(r.camera->GetTransform().LocalPosition(), cameraAt));
  }
  EXPECT_GT(furthest, 0.1f);
  // Compared exactly: the shake may not touch the pivot at all, or it would disturb the follow.
  EXPECT_EQ(r.pivot->GetTransform().Position(), pivotAt);
  r.w.StepSeconds(0.5);
  EXPECT_NEAR(glm::distance(r.camera->GetTransform().LocalPosition(), cameraAt), 0, 1e-4);
}
