#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/TtfTextRasterizer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/TextTextureCache.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/spline/Spline.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

// The check scene drawn through OpenGL on SDL's offscreen driver, with the shipped font,
// and its picture searched for what must be in it: each part where the scene places it.

using namespace engine;

namespace {

constexpr int kW = 540, kH = 960;

struct Picture {
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<GlBackend> backend;
  std::unique_ptr<TtfTextRasterizer> font;
  testing_support::TestWorld w;
  Bitmap img;

  Picture() {
    GlWindow::Options o;
    o.width = kW;
    o.height = kH;
    std::string error;
    window = GlWindow::Open(o, error);
    if (!window) {
      ADD_FAILURE() << error;
      return;
    }
    backend = std::make_unique<GlBackend>(w->Assets().Root());
    EXPECT_TRUE(backend->Ok()) << backend->Error();
    font = TtfTextRasterizer::Open(w->Assets().Root(), error);
    EXPECT_TRUE(font) << error;
    w->System<RenderSystem>().SetBackend(backend.get());
    w->System<TextTextureCache>().SetRasterizer(font.get());
    w->System<engine::Screen>().SetSize(kW, kH);
  }
  ~Picture() {
    if (!window) return;
    w->System<TextTextureCache>().Release();
    w->System<RenderSystem>().SetBackend(nullptr);
  }
  void Take() {
    w.Step();
    ASSERT_TRUE(backend->ReadPixels(img));
  }
  glm::u8vec4 At(glm::vec2 screen) const {
    int x = std::clamp(static_cast<int>(screen.x), 0, img.Width() - 1);
    int y = std::clamp(img.Height() - 1 - static_cast<int>(screen.y), 0, img.Height() - 1);
    return img.At(x, y);
  }
  // The screen rectangle of a UI element found by its path of names under the canvas.
  UIRect RectOf(std::initializer_list<const char*> path) {
    Transform* t = &w->Find("Canvas")->GetTransform();
    for (const char* name : path) {
      Transform* next = nullptr;
      for (Transform* c : t->Children())
        if (c->GetObject().Name() == name) next = c;
      if (!next) {
        ADD_FAILURE() << "no " << name;
        return {};
      }
      t = next;
    }
    auto corners = RectTransform::Of(t->GetObject())->WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  }
  // Where the camera shows a world point, after the scene's world bend.
  glm::vec2 OnScreen(glm::vec3 p) {
    const auto& g = w->System<ShaderGlobals>();
    if (g.IsKeywordEnabled("BEND_ON")) {
      auto id = ShaderGlobals::PropertyToID;
      glm::vec3 d = p - glm::vec3(g.GetGlobalVector(id("_CurveOrigin")));
      glm::vec2 fwd = glm::normalize(glm::vec2(g.GetGlobalVector(id("_ReferenceDirection")).x,
                                               g.GetGlobalVector(id("_ReferenceDirection")).z));
      glm::vec2 right(fwd.y, -fwd.x), dxz(d.x, d.z);
      const float margin = g.GetGlobalFloat(id("_FlatMargin"));
      const glm::vec4 scale = g.GetGlobalVector(id("_Scale"));
      float along = std::max(std::abs(glm::dot(dxz, fwd)) - margin, 0.0f);
      float across = std::max(std::abs(glm::dot(dxz, right)) - margin, 0.0f);
      p.y -= g.GetGlobalFloat(id("_Curvature")) *
             (scale.z * along * along + scale.x * across * across);
    }
    return glm::vec2(Camera::Main(*w)->WorldToScreenPoint(p));
  }
  // Share of the pixels in a rectangle (inset by `inset`) that pass a test.
  template <class F>
  float Share(const UIRect& r, float inset, F&& test) const {
    int n = 0, hits = 0;
    for (float y = r.y + inset; y < r.y + r.height - inset; y += 2)
      for (float x = r.x + inset; x < r.x + r.width - inset; x += 2) {
        ++n;
        hits += test(At({x, y}));
      }
    return n ? static_cast<float>(hits) / n : 0;
  }
};

int Luma(glm::u8vec4 c) {
  return (c.r * 3 + c.g * 6 + c.b) / 10;
}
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
// button is green with white letters.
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
