/*
 * Checks how a camera maps between world and screen, which camera the world treats as its main
 * one, and how a key press switches projection. Each test builds its own TestWorld and gets its
 * cameras from MakeCamera, so they share one field of view and one orthographic size. The
 * round-trip test runs over a table of poses in both projections, while the edge test works from
 * hand-computed pixels. The last two tests change camera or key state step by step, so their
 * checks depend on the order of the lines before them.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ProjectionToggle.h"
#include "tests/support/TestWorld.h"

using engine::Camera;

namespace {

struct Pose {
  const char* name;
  glm::vec3 position;
  glm::vec3 euler;
  bool orthographic;
};

// The fixed 50 and 4 are relied on elsewhere: the screen edge test takes half of 50 as its 25
// degree angle and expects y = 4 at the top edge when orthographic.
Camera* MakeCamera(testing_support::TestWorld& w, const Pose& p) {
  auto* obj = w->CreateObject("Camera");
  obj->GetTransform().SetPosition(p.position);
  obj->GetTransform().SetEulerAngles(p.euler);
  auto* cam = obj->AddComponent<Camera>();
  cam->SetOrthographic(p.orthographic);
  cam->SetFieldOfView(50);
  cam->SetOrthographicSize(4);
  return cam;
}

// Takes away the part of d that runs along the ray and measures the rest, which is right only for
// a unit direction. From the origin along z, the point (3, 4, 10) leaves (3, 4, 0), so 5. Points
// behind the origin count too, as the line has no end here.
float DistanceToRay(const engine::Ray& r, const glm::vec3& p) {
  glm::vec3 d = p - r.origin;
  return glm::length(d - r.direction * glm::dot(d, r.direction));
}

const Pose kPoses[] = {
    {"perspective, level", {0, 0, 0}, {0, 0, 0}, false},
    {"perspective, board tilt", {0, 10, -7.5f}, {55, 0, 0}, false},
    {"perspective, turned and rolled", {3, -2, 5}, {-20, 130, 15}, false},
    {"orthographic, level", {0, 0, 0}, {0, 0, 0}, true},
    {"orthographic, board tilt", {0, 10, -7.5f}, {55, 0, 0}, true},
    {"orthographic, turned and rolled", {3, -2, 5}, {-20, 130, 15}, true},
};

// A world point seen by the camera, carried to the screen and back, lands on itself, and
// the ray through its screen point passes through it.
TEST(CameraTest, WorldScreenRoundTripsInBothProjections) {
  // Offsets are in the camera's own space, so their z is the depth expected back whatever the
  // pose.
  const glm::vec3 offsets[] = {{0, 0, 5}, {1.5f, -1, 8}, {-2, 2.5f, 12}, {0.3f, 0.2f, 0.5f}};
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(pose.name);
    testing_support::TestWorld w;
    Camera* cam = MakeCamera(w, pose);
    for (const glm::vec3& local : offsets) {
      const glm::vec3 world = cam->GetTransform().TransformPoint(local);
      const glm::vec3 screen = cam->WorldToScreenPoint(world);
      EXPECT_NEAR(screen.z, local.z, 1e-3f);
      EXPECT_LT(glm::distance(cam->ScreenToWorldPoint(screen), world), 1e-3f);
      const engine::Ray ray = cam->ScreenPointToRay(screen);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
      EXPECT_LT(DistanceToRay(ray, world), 1e-3f);
      // The ray starts on the near plane and runs away from the camera.
      EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->NearClipPlane(), 1e-3f);
      EXPECT_GT(glm::dot(world - ray.origin, ray.direction), 0);
    }
  }
}

// Known places on the screen: the centre, the top edge at half the field of view, the
// right edge at the aspect ratio; pixels count from the bottom left.
TEST(CameraTest, ScreenEdgesFollowFieldOfViewSizeAndAspect) {
  testing_support::TestWorld w;
  w->System<engine::Screen>().SetSize(400, 800);
  Camera* cam = MakeCamera(w, {"", {0, 0, 0}, {0, 0, 0}, false});
  const float d = 10, half = d * std::tan(glm::radians(25.0f));
  struct Case {
    bool ortho;
    glm::vec3 world;
    glm::vec2 pixel;
  };
  // With 400 by 800 pixels the aspect is 0.5, so the orthographic view reaches 4 up and 2
  // sideways, and (-2, -4) lands on pixel (0, 0) even at depth 50.
  const Case cases[] = {
      {false, {0, 0, d}, {200, 400}},   {false, {0, half, d}, {200, 800}},
      {false, {0, -half, d}, {200, 0}}, {false, {half * 0.5f, 0, d}, {400, 400}},
      {true, {0, 0, d}, {200, 400}},    {true, {0, 4, 3}, {200, 800}},
      {true, {-2, -4, 50}, {0, 0}},
  };
  for (const Case& c : cases) {
    cam->SetOrthographic(c.ortho);
    glm::vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.pixel.x, 0.01f) << c.ortho << " " << c.world.x << "," << c.world.y;
    EXPECT_NEAR(s.y, c.pixel.y, 0.01f) << c.ortho << " " << c.world.x << "," << c.world.y;
  }
  // Switching at run time changes the answer at once; an orthographic ray keeps the
  // camera's direction wherever it starts.
  cam->SetOrthographic(true);
  EXPECT_LT(glm::distance(cam->ScreenPointToRay({0, 0, 0}).direction, glm::vec3(0, 0, 1)), 1e-5f);
  cam->SetOrthographic(false);
  EXPECT_GT(glm::distance(cam->ScreenPointToRay({0, 0, 0}).direction, glm::vec3(0, 0, 1)), 0.1f);
}

TEST(CameraTest, MainCameraIsTheFirstEnabledMarkedOne) {
  testing_support::TestWorld w;
  EXPECT_EQ(Camera::Main(*w), nullptr);
  Camera* ui = MakeCamera(w, {"", {}, {}, false});
  // Needed because a camera counts as main unless told otherwise: a and b below are never marked.
  ui->SetMain(false);
  EXPECT_EQ(Camera::Main(*w), nullptr);
  Camera* a = MakeCamera(w, {"", {}, {}, false});
  Camera* b = MakeCamera(w, {"", {}, {}, false});
  EXPECT_EQ(Camera::Main(*w), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::Main(*w), b);
  b->GetObject().SetActive(false);
  EXPECT_EQ(Camera::Main(*w), nullptr);
  a->SetEnabled(true);
  EXPECT_EQ(Camera::Main(*w), a);
  w->Destroy(&a->GetObject());
  // The lookup is checked only after a step has followed Destroy; b is still inactive and ui
  // unmarked, so none is left.
  w.Step();
  EXPECT_EQ(Camera::Main(*w), nullptr);
}

TEST(CameraTest, ProjectionToggleSwitchesTheMainCameraOnP) {
  testing_support::TestWorld w;
  Camera* cam = MakeCamera(w, {"", {}, {}, false});
  w->CreateObject("Toggle")->AddComponent<engine::ProjectionToggle>();
  const struct {
    engine::Key key;
    bool orthographic;
  } presses[] = {{engine::Key::P, true}, {engine::Key::O, true}, {engine::Key::P, false}};
  for (const auto& p : presses) {
    // Press and release get a step each, so the later P arrives as a new press, and the check also
    // shows that release does not toggle back.
    w->GetInput().QueueKey(p.key, true);
    w.Step();
    w->GetInput().QueueKey(p.key, false);
    w.Step();
    EXPECT_EQ(cam->Orthographic(), p.orthographic);
  }
}

}  // namespace
