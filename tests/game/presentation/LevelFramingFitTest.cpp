/*
 * Checks the camera fitting by using it: the fitted pose is given to a real camera, a cloud of
 * points is projected to the screen, and their bounding box is compared with the target window.
 * Perspective fitting yields a position only, orthographic fitting a position and a size. The
 * rotation is chosen beforehand and is the same for the fit and the camera, otherwise the
 * projected box would say nothing about the fit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/presentation/LevelFraming.h"
#include "tests/support/TestWorld.h"

namespace {

// A level-like cloud: a wide flat tray in front, a tall board behind.
std::vector<glm::vec3> Cloud() {
  std::vector<glm::vec3> pts;
  for (float x : {-3.0f, 3.0f}) {
    for (float z : {-3.0f, -2.0f}) pts.push_back({x, 0, z});
    for (float y : {0.0f, 2.5f}) pts.push_back({x * 0.6f, y, 1.5f});
  }
  return pts;
}

// Starts inside out, so the first point sets all four sides.
struct Box {
  float l = 1e9f, r = -1e9f, b = 1e9f, t = -1e9f;
};

}  // namespace

// The fitted camera, set up for real, shows every point inside the window and fills the
// window's binding side: width on a tall screen, height on a wide one.
TEST(LevelFramingFitTest, PointsLandInsideTheWindowAndFillItsBindingSide) {
  struct Case {
    int w, h;
    bool ortho;
  };
  const Case cases[] = {{540, 960, false}, {1080, 2400, false}, {1536, 1024, false},
                        {540, 960, true},  {1080, 2400, true},  {1536, 1024, true}};
  const std::vector<glm::vec3> pts = Cloud();
  for (const Case& c : cases) {
    // A new world for each case, so screen size and camera do not carry over.
    testing_support::TestWorld w;
    w->System<engine::Screen>().SetSize(c.w, c.h);
    auto* obj = w->CreateObject("Camera");
    obj->GetTransform().SetEulerAngles({45, 10, 0});
    auto* cam = obj->AddComponent<engine::Camera>();
    cam->SetFieldOfView(50);
    cam->SetOrthographic(c.ortho);
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    // In pixels, with y growing upwards. On 540 x 960 this is 27 to 513 across and 192 to 816 up;
    // it is off centre vertically, so a fit to the middle of the screen would not pass.
    const game::ScreenWindow window{0.05f * W, 0.95f * W, 0.2f * H, 0.85f * H};
    if (c.ortho) {
      auto fit =
          game::FitOrthographic(pts, obj->GetTransform().Rotation(), {0, 10, -10}, {W, H}, window);
      ASSERT_TRUE(fit);
      obj->GetTransform().SetPosition(fit->Position);
      cam->SetOrthographicSize(fit->Size);
    } else {
      auto at = game::FitPerspective(pts, obj->GetTransform().Rotation(), 50, {W, H}, window);
      ASSERT_TRUE(at);
      obj->GetTransform().SetPosition(*at);
    }
    Box box;
    for (const glm::vec3& p : pts) {
      const glm::vec3 s = cam->WorldToScreenPoint(p);
      // A point behind the camera can still project into the window, so depth is checked
      // separately.
      EXPECT_GT(s.z, 0);
      box = {std::min(box.l, s.x), std::max(box.r, s.x), std::min(box.b, s.y),
             std::max(box.t, s.y)};
    }
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.ortho ? " ortho" : ""));
    const float eps = 0.5f;
    EXPECT_GE(box.l, window.Left - eps);
    EXPECT_LE(box.r, window.Right + eps);
    EXPECT_GE(box.b, window.Bottom - eps);
    EXPECT_LE(box.t, window.Top + eps);
    // Both edges may be off by the half pixel allowed above, so the extent is allowed a whole one.
    const bool widthBinds = std::abs(box.r - box.l - (window.Right - window.Left)) < 1.0f;
    const bool heightBinds = std::abs(box.t - box.b - (window.Top - window.Bottom)) < 1.0f;
    EXPECT_TRUE(widthBinds || heightBinds);
    // The slack axis is centred in the window (in the view plane: exactly so on screen
    // only without perspective).
    if (!c.ortho) continue;
    // Centring is checked only when one axis binds; if both do, there is no slack to share out.
    if (widthBinds && !heightBinds) {
      EXPECT_NEAR(box.b - window.Bottom, window.Top - box.t, 1.0f);
    } else if (heightBinds && !widthBinds) {
      EXPECT_NEAR(box.l - window.Left, window.Right - box.r, 1.0f);
    }
  }
}

TEST(LevelFramingFitTest, NothingToFitOrNoRoomGivesNoPose) {
  const std::vector<glm::vec3> none;
  const glm::quat q(1, 0, 0, 0);
  // Empty results are expected in turn for no points, for a window whose bottom (500) lies above
  // its top (400), and for one whose left (300) lies beyond its right (200).
  EXPECT_FALSE(game::FitPerspective(none, q, 50, {540, 960}, {0, 540, 0, 960}));
  EXPECT_FALSE(game::FitPerspective(Cloud(), q, 50, {540, 960}, {0, 540, 500, 400}));
  EXPECT_FALSE(game::FitOrthographic(Cloud(), q, {}, {540, 960}, {300, 200, 0, 960}));
}
