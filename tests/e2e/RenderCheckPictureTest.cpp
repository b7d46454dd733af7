#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/Spline.h"
#include "engine/ui/RectTransform.h"
#include "tests/e2e/OffscreenPicture.h"
#include "tests/support/TestWorld.h"

// The check scene drawn through OpenGL on SDL's offscreen driver, with the shipped font,
// and its picture searched for what must be in it: each part where the scene places it.

using namespace engine;

namespace {

using e2e_testing::kH;
using e2e_testing::kW;
using e2e_testing::Luma;
using Picture = e2e_testing::Picture;

bool Cream(glm::u8vec4 c) {
  return c.r > 235 && c.g > 225 && c.b > 200;
}
bool Grey(glm::u8vec4 c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 30 && c.r > 70 && c.r < 200;
}

class RenderCheckPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(p.backend);
    ASSERT_TRUE(p.w->Scenes().LoadScene("RenderCheck"));
    // Long enough for the burst to rise and the belt to move.
    p.w.StepFrames(30);
    p.Take();
  }
  Picture p;
};

// The panel is cream with a soft shadow under it, its title and subtitle have ink, and the
// button is green with white, outlined letters.
TEST_F(RenderCheckPictureTest, PanelTextAndButton) {
  const UIRect panel = p.RectOf({"Panel"});
  ASSERT_GT(panel.width, 100);
  EXPECT_GT(p.Share(panel, 20, Cream), 0.6f);
  struct Ink {
    const char* what;
    UIRect rect;
    bool (*ink)(glm::u8vec4);
    float min;
  };
  const Ink inks[] = {
      {"title", p.RectOf({"Panel", "Title"}), [](glm::u8vec4 c) { return Luma(c) < 170; }, 0.04f},
      {"subtitle", p.RectOf({"Panel", "Subtitle"}), [](glm::u8vec4 c) { return Luma(c) < 200; },
       0.03f},
      {"button label", p.RectOf({"Sound Button", "Label"}),
       [](glm::u8vec4 c) { return c.r > 225 && c.g > 225 && c.b > 225; }, 0.03f},
      // Title and button letters have a dark outline; the title's fill is yellow.
      {"title outline", p.RectOf({"Panel", "Title"}), [](glm::u8vec4 c) { return Luma(c) < 70; },
       0.03f},
      {"title fill", p.RectOf({"Panel", "Title"}),
       [](glm::u8vec4 c) { return c.r > 220 && c.g > 150 && c.b < 110; }, 0.03f},
      {"button outline", p.RectOf({"Sound Button", "Label"}),
       [](glm::u8vec4 c) { return Luma(c) < 70; }, 0.02f},
  };
  for (const Ink& i : inks) {
    SCOPED_TRACE(i.what);
    const float share = p.Share(i.rect, 0, i.ink);
    EXPECT_GT(share, i.min);
    EXPECT_LT(share, 0.6f) << "a solid block, not letters";
  }
  EXPECT_GT(p.Share(p.RectOf({"Sound Button"}), 12,
                    [](glm::u8vec4 c) { return c.g > c.r + 40 && c.g > c.b + 30; }),
            0.5f);
  // The shadow darkens the ground just under the panel and fades out further down.
  const glm::vec2 below(panel.x + panel.width * 0.3f, panel.y);
  const int near = Luma(p.At(below - glm::vec2(0, 4))), far = Luma(p.At(below - glm::vec2(0, 40)));
  EXPECT_LT(near, far - 12) << near << " vs " << far;
}

// Masked and filled images: the star shows only inside its round mask, the ring only over
// the share of its turn that is filled (from the top, clockwise).
TEST_F(RenderCheckPictureTest, MaskAndRadialFill) {
  auto blue = [](glm::u8vec4 c) { return c.b > c.r + 50; };
  auto yellow = [](glm::u8vec4 c) { return c.r > 200 && c.g > 150 && c.b < 140; };
  const UIRect mask = p.RectOf({"Panel", "Masked"});
  const UIRect star = p.RectOf({"Panel", "Masked", "Star"});
  const float s = mask.width / 130;  // screen pixels per canvas unit
  // The star's right tip lies outside the mask circle; its centre inside.
  EXPECT_TRUE(blue(p.At(star.Center())));
  EXPECT_FALSE(blue(p.At(star.Center() + glm::vec2(64, 21) * s)));
  const UIRect ring = p.RectOf({"Panel", "Fill"});
  const float r = ring.width * 0.39f;
  struct Probe {
    float degrees;  // counter-clockwise from the right
    bool filled;
  };
  const Probe probes[] = {{80, true},   {0, true},    {-90, true},
                          {-160, true}, {150, false}, {110, false}};
  for (const Probe& pr : probes) {
    SCOPED_TRACE(pr.degrees);
    const float a = glm::radians(pr.degrees);
    EXPECT_EQ(yellow(p.At(ring.Center() + glm::vec2(std::cos(a), std::sin(a)) * r)), pr.filled);
  }
}

// The belt is drawn along its track and its texture moves; the burst's particles and the
// 3D label show where they are in the scene.
TEST_F(RenderCheckPictureTest, BeltParticlesAndLabel) {
  auto* spline = p.w->Find("Belt")->GetComponent<Spline>();
  ASSERT_TRUE(spline);
  std::vector<glm::vec2> track;
  for (int i = 1; i < 40; ++i) track.push_back(p.OnScreen(spline->EvaluatePosition(i / 40.0)));
  const UIRect button = p.RectOf({"Sound Button"});
  int onBelt = 0, judged = 0;
  for (glm::vec2 s : track) {
    if (button.Contains(s)) continue;
    ++judged;
    onBelt += Grey(p.At(s));
  }
  EXPECT_GT(onBelt, judged * 7 / 10) << onBelt << " of " << judged;
  Bitmap before = p.img;
  p.w.StepFrames(9);
  p.Take();
  int changed = 0;
  for (glm::vec2 s : track) {
    glm::u8vec4 a = p.At(s);
    int x = std::clamp(static_cast<int>(s.x), 0, kW - 1), y = kH - 1 - static_cast<int>(s.y);
    glm::u8vec4 b = before.At(x, std::clamp(y, 0, kH - 1));
    changed += std::abs(Luma(a) - Luma(b)) > 8;
  }
  EXPECT_GT(changed, 5) << "the stripes did not move";

  auto* burst = p.w->Find("Burst")->GetComponent<ParticleSystem>();
  ASSERT_GT(burst->ParticleCount(), 10u);
  int warm = 0;
  for (const Particle& q : burst->Particles()) {
    auto c = p.At(p.OnScreen(q.position));
    warm += c.r > 200 && c.g > 90 && c.b < 170 && c.r > c.b + 60;
  }
  EXPECT_GT(warm, static_cast<int>(burst->ParticleCount()) / 2);

  const glm::vec2 label = p.OnScreen(p.w->Find("Label 3D")->GetTransform().Position());
  int white = 0;
  for (int dx = -120; dx <= 120; dx += 2)
    for (int dy = -20; dy <= 20; dy += 2) {
      auto c = p.At(label + glm::vec2(dx, dy));
      white += c.r > 235 && c.g > 235 && c.b > 235;
    }
  EXPECT_GT(white, 150);
}

}  // namespace
