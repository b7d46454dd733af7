#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Screen.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TextSystem.h"
#include "tests/support/TestWorld.h"

// Drawing through OpenGL on SDL's offscreen driver (no display server needed); the
// pictures are checked for what must be in them, not against golden images.

using namespace engine;

namespace {

constexpr int kW = 540, kH = 960;

struct GlFixture {
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<GlBackend> backend;
  testing_support::TestWorld w;

  explicit GlFixture(bool es = false) {
    GlWindow::Options o;
    o.width = kW;
    o.height = kH;
    o.es = es;
    std::string error;
    window = GlWindow::Open(o, error);
    if (!window) {
      ADD_FAILURE() << error;
      return;
    }
    backend =
        std::make_unique<GlBackend>(w->Assets().Root(), es ? GlShaderSources::Dialect::Es300
                                                           : GlShaderSources::Dialect::Desktop330);
    EXPECT_TRUE(backend->Ok()) << backend->Error();
    w->System<RenderSystem>().SetBackend(backend.get());
    w->System<Screen>().SetSize(kW, kH);
  }
  ~GlFixture() {
    if (w.world) w->System<RenderSystem>().SetBackend(nullptr);
  }
  Bitmap Frame() {
    w.Step();
    Bitmap img;
    EXPECT_TRUE(backend->ReadPixels(img));
    return img;
  }
};

// The pixel at a screen point (origin bottom left) of an image stored top row first.
glm::u8vec4 At(const Bitmap& img, glm::vec2 screen) {
  int x = std::clamp(static_cast<int>(screen.x), 0, img.Width() - 1);
  int y = std::clamp(img.Height() - 1 - static_cast<int>(screen.y), 0, img.Height() - 1);
  return img.At(x, y);
}

// By which channels lead, so lighting and highlights do not matter but the warm neutral
// platform and ground never pass.
enum class Hue { Red, Yellow, Blue };
bool Is(Hue h, glm::u8vec4 c) {
  const int r = c.r, g = c.g, b = c.b;
  switch (h) {
    case Hue::Red:
      return r > 120 && r > g + 60 && r > b + 60;
    case Hue::Yellow:
      return r > 150 && g > 120 && b < std::min(r, g) - 60;
    case Hue::Blue:
      return b > 120 && b > r + 60 && b > g + 40;
  }
  return false;
}

// Each bottle of the check scene shows its colour where the camera says its body is, in
// both projections, and the space above its cap does not.
TEST(GlDrawingTest, CheckSceneShowsEachBottleInItsColourInBothProjections) {
  GlFixture f;
  ASSERT_TRUE(f.backend);
  ASSERT_TRUE(f.w->Scenes().LoadScene("RenderCheck"));
  struct Bottle {
    const char* name;
    Hue hue;
  };
  const Bottle bottles[] = {{"Bottle Red 0", Hue::Red},
                            {"Bottle Yellow 50", Hue::Yellow},
                            {"Bottle Blue 100", Hue::Blue}};
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Camera* cam = Camera::Main(*f.w);
    ASSERT_NE(cam, nullptr);
    cam->SetOrthographic(ortho);
    f.Frame();
    Bitmap img = f.Frame();
    ASSERT_EQ(img.Width(), kW);
    ASSERT_EQ(img.Height(), kH);
    for (const Bottle& b : bottles) {
      SCOPED_TRACE(b.name);
      Object* obj = f.w->Find(b.name);
      ASSERT_NE(obj, nullptr);
      const glm::vec3 base = obj->GetTransform().Position();
      // The shoulder, above the tapes, and a point well above the cap.
      const glm::vec3 body = cam->WorldToScreenPoint(base + glm::vec3(0, 1.12f, -0.25f));
      const glm::vec3 above = cam->WorldToScreenPoint(base + glm::vec3(0, 2.6f, 0));
      int hits = 0;
      for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
          hits += Is(b.hue, At(img, glm::vec2(body) + glm::vec2(dx, dy)));
      auto p = At(img, body);
      EXPECT_GE(hits, 20) << "at " << body.x << "," << body.y << " rgb " << int(p.r) << " "
                          << int(p.g) << " " << int(p.b);
      EXPECT_FALSE(Is(b.hue, At(img, above)));
    }
  }
}

// The lit shader's world bend: flat when off and within the margin, otherwise the world
// drops by curvature × (distance beyond the margin)², times the horizon waves when on.
TEST(GlDrawingTest, WorldBendMovesDistantThingsDownByTheDocumentedAmount) {
  GlFixture f;
  ASSERT_TRUE(f.backend);
  auto* camObj = f.w->CreateObject("Camera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->SetBackgroundColor({0, 0, 0, 1});
  auto sphereMesh = std::make_shared<Mesh>();
  sphereMesh->_shape = MeshShape::Sphere;
  sphereMesh->_size = glm::vec3(1.0f);
  sphereMesh->Rebuild();
  auto mat = std::make_shared<Material>();
  mat->SetShader("Lit");
  mat->SetColor({1, 0.2f, 0.6f, 1});
  auto* ball = f.w->CreateObject("Ball")->AddComponent<MeshRenderer>();
  ball->SetSharedMesh(AssetRef<Mesh>(sphereMesh));
  ball->SetSharedMaterial(AssetRef<Material>(mat));
  auto& g = f.w->System<ShaderGlobals>();
  g.SetGlobalVector("_CurveOrigin", {0, 0, 0, 0});
  g.SetGlobalVector("_ReferenceDirection", {0, 0, 1, 0});
  g.SetGlobalVector("_Scale", {1, 0, 1, 0});
  g.SetGlobalFloat("_HorizonWaveFrequency", 0.5f);

  struct Case {
    const char* name;
    glm::vec3 at;
    bool on, waves;
    float curvature, margin, drop;
  };
  const Case cases[] = {
      {"off", {0, 0, 20}, false, false, 0.002f, 5, 0},
      {"inside the flat margin", {0, 0, 10}, true, false, 0.002f, 12, 0},
      {"beyond the margin", {0, 0, 20}, true, false, 0.002f, 5, 0.45f},
      {"stronger", {0, 0, 15}, true, false, 0.01f, 5, 1.0f},
      {"with horizon waves",
       {3, 0, 20},
       true,
       true,
       0.002f,
       5,
       0.45f * (1 + 0.3f * std::sin(1.5f))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ball->GetTransform().SetPosition(c.at);
    g.SetGlobalFloat("_Curvature", c.curvature);
    g.SetGlobalFloat("_FlatMargin", c.margin);
    c.on ? g.EnableKeyword("BEND_ON") : g.DisableKeyword("BEND_ON");
    c.waves ? g.EnableKeyword("HORIZON_WAVES") : g.DisableKeyword("HORIZON_WAVES");
    Bitmap img = f.Frame();
    // Centre of the ball's pixels.
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < img.Height(); ++y)
      for (int x = 0; x < img.Width(); ++x)
        if (img.At(x, y).r > 60) {
          sx += x + 0.5;
          sy += img.Height() - y - 0.5;
          ++n;
        }
    ASSERT_GT(n, 50);
    const glm::vec3 expected = cam->WorldToScreenPoint(c.at - glm::vec3(0, c.drop, 0));
    EXPECT_NEAR(sx / n, expected.x, 1.5);
    EXPECT_NEAR(sy / n, expected.y, 1.5);
  }
}

// Every shader builds as GLSL ES 3.00 too, and draws.
TEST(GlDrawingTest, ShadersBuildAsEs300) {
  GlFixture f(true);
  ASSERT_TRUE(f.backend);
  ASSERT_TRUE(f.backend->Ok()) << f.backend->Error();
  ASSERT_TRUE(f.w->Scenes().LoadScene("RenderCheck"));
  Bitmap img = f.Frame();
  Camera* cam = Camera::Main(*f.w);
  glm::vec3 red = cam->WorldToScreenPoint(f.w->Find("Bottle Red 0")->GetTransform().Position() +
                                          glm::vec3(0, 1.12f, -0.25f));
  EXPECT_TRUE(Is(Hue::Red, At(img, red)));
}

// A pass on top of the scene: a circular mask cut out of a dark cover (the tutorial's
// inverted stencil), and a line of text from the glyph atlas tinted yellow.
class OverlayPass final : public RenderPass {
 public:
  Sprite circle;
  TextSystem* text = nullptr;
  TextBlock block;
  int Order() const override { return OverlayOrder; }
  static void Quad(glm::vec2 a, glm::vec2 b, Color c, ScreenVertex (&v)[4], glm::vec2 uvA = {0, 0},
                   glm::vec2 uvB = {1, 1}) {
    v[0] = {{a.x, a.y}, uvA, c};
    v[1] = {{b.x, a.y}, {uvB.x, uvA.y}, c};
    v[2] = {{b.x, b.y}, uvB, c};
    v[3] = {{a.x, b.y}, {uvA.x, uvB.y}, c};
  }
  void Draw(const RenderFrame& frame, RenderBackend& backend) override {
    const uint16_t idx[] = {0, 1, 2, 0, 2, 3};
    ScreenVertex v[4];
    Quad({170, 380}, {370, 580}, Color::White(), v);
    backend.DrawScreenTriangles(v, idx, backend.SpriteTexture(&circle),
                                {StencilMode::WriteMask, 1, false});
    Quad({0, 0}, {float(frame.width), float(frame.height)}, {0, 0, 0, 0.8f}, v);
    backend.DrawScreenTriangles(v, idx, 0, {StencilMode::OutsideMask, 1, true});
    const float top = 20.0f + block.size.y;
    for (const PlacedGlyph& g : block.glyphs) {
      Quad({20 + g.min.x, top - g.max.y}, {20 + g.max.x, top - g.min.y}, {1, 1, 0, 1}, v, g.uvMin,
           g.uvMax);
      backend.DrawScreenTriangles(v, idx, text->Texture(backend, g.page), {});
    }
  }
};

TEST(GlDrawingTest, ScreenTrianglesDrawTextAndAnInvertedCutOut) {
  GlFixture f;
  ASSERT_TRUE(f.backend);
  auto* cam = f.w->CreateObject("Camera")->AddComponent<Camera>();
  cam->SetBackgroundColor({1, 1, 1, 1});
  OverlayPass pass;
  pass.circle._shape = SpriteShape::Circle;
  pass.circle._size = {128, 128};
  auto& text = f.w->System<TextSystem>();
  pass.text = &text;
  // The page's texture is made with one glyph on it; the rest arrive as changed rows.
  const TextStyle style{"Fonts/DejaVuSans-Bold", 48};
  text.Layout(style, "L", 0, 0);
  text.Texture(*f.backend, 0);
  pass.block = text.Layout(style, "Level 7", 0, 0);
  ASSERT_EQ(pass.block.glyphs.size(), 6u);
  f.w->System<RenderSystem>().AddPass(&pass);
  Bitmap img = f.Frame();
  f.w->System<RenderSystem>().RemovePass(&pass);

  struct Probe {
    const char* what;
    glm::vec2 at;
    bool bright;
  };
  const Probe probes[] = {
      {"inside the cut-out", {270, 480}, true},
      {"inside the mask quad, outside its circle", {175, 385}, false},
      {"under the cover", {500, 900}, false},
  };
  for (const Probe& p : probes) {
    auto c = At(img, p.at);
    EXPECT_EQ(c.r > 200, p.bright) << p.what << ": " << int(c.r);
  }
  // The text lands the right way up: yellow exactly where the atlas has ink.
  const Bitmap& page = text.Atlas().PagePixels(0);
  const float size = static_cast<float>(page.Width());
  int inked = 0, agree = 0, judged = 0;
  for (const PlacedGlyph& g : pass.block.glyphs) {
    const glm::ivec2 from(std::lround(g.uvMin.x * size), std::lround((1 - g.uvMax.y) * size));
    for (int y = 0; y < g.max.y - g.min.y; ++y)
      for (int x = 0; x < g.max.x - g.min.x; ++x) {
        const int a = page.At(from.x + x, from.y + y).a;
        if (a > 20 && a < 230) continue;  // soft edges could go either way
        auto c = At(img, {20 + g.min.x + x + 0.5f, 20 + pass.block.size.y - g.min.y - y - 0.5f});
        const bool yellow = c.r > 200 && c.g > 200 && c.b < 80;
        inked += a >= 230;
        agree += yellow == (a >= 230);
        ++judged;
      }
  }
  EXPECT_GT(inked, 200);
  EXPECT_GT(agree, judged * 97 / 100);
}

// Fog blends far things into its colour and the switch turns it off; a material naming no
// shader is reported once and not drawn.
TEST(GlDrawingTest, FogSwitchAndUnknownShaders) {
  testing_support::LogCapture log;
  GlFixture f;
  ASSERT_TRUE(f.backend);
  auto* cam = f.w->CreateObject("Camera")->AddComponent<Camera>();
  cam->SetBackgroundColor({0, 0, 0, 1});
  auto mesh = std::make_shared<Mesh>();
  mesh->_shape = MeshShape::RoundedBox;
  mesh->_size = glm::vec3(6.0f);
  mesh->Rebuild();
  auto lit = std::make_shared<Material>();
  lit->SetColor({1, 0, 0, 1});
  auto* r = f.w->CreateObject("Box")->AddComponent<MeshRenderer>();
  r->GetTransform().SetPosition({0, 0, 40});
  r->SetSharedMesh(AssetRef<Mesh>(mesh));
  r->SetSharedMaterial(AssetRef<Material>(lit));
  auto& settings = f.w->System<RenderSettings>();
  settings.SetFogColor({0, 1, 0, 1});
  settings.SetFogDistances(5, 20);
  const glm::vec2 centre(kW / 2.0f, kH / 2.0f);
  struct Case {
    bool fog;
    const char* shader;
    glm::u8vec4 min, max;
  };
  const Case cases[] = {
      {false, "Lit", {120, 0, 0, 0}, {255, 60, 60, 255}},
      {true, "Lit", {0, 200, 0, 0}, {40, 255, 40, 255}},
      {false, "Unlit", {200, 0, 0, 0}, {255, 10, 10, 255}},
      {false, "NoSuchShader", {0, 0, 0, 0}, {5, 5, 5, 255}},
      {false, "NoSuchShader", {0, 0, 0, 0}, {5, 5, 5, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shader) + (c.fog ? " fog" : ""));
    settings.SetFog(c.fog);
    lit->SetShader(c.shader);
    auto p = At(f.Frame(), centre);
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(p[k], c.min[k]) << "channel " << k;
      EXPECT_LE(p[k], c.max[k]) << "channel " << k;
    }
  }
  int reports = 0;
  for (const auto& line : log.lines) reports += line.find("NoSuchShader") != std::string::npos;
  EXPECT_EQ(reports, 1);

  // A mesh made in code and dropped takes its GPU copy with it on the next frame.
  lit->SetShader("Lit");
  f.Frame();
  const size_t uploaded = f.backend->UploadedMeshCount();
  ASSERT_GE(uploaded, 1u);
  r->SetSharedMesh({});
  mesh.reset();
  f.Frame();
  EXPECT_EQ(f.backend->UploadedMeshCount(), uploaded - 1);
}

// A broad flat ground seen from the board camera, with its light worked out per corner,
// looks as it does lit per pixel, with fog and without; and it is lit, not flat-coloured.
TEST(GlDrawingTest, GroundLitPerCornerMatchesLitPerPixel) {
  GlFixture f;
  ASSERT_TRUE(f.backend);
  auto* cam = f.w->CreateObject("Camera")->AddComponent<Camera>();
  cam->SetBackgroundColor({0, 0, 0, 1});
  cam->SetFieldOfView(50);
  cam->GetTransform().SetPosition({0, 10, -10});
  cam->GetTransform().SetEulerAngles({45, 0, 0});
  auto* light = f.w->CreateObject("Light");
  light->GetTransform().SetEulerAngles({50, -30, 0});
  light->AddComponent<Light>();
  auto plane = std::make_shared<Mesh>();
  plane->_shape = MeshShape::Plane;
  plane->_size = {1, 1, 1};
  plane->_segments = 16;
  plane->Rebuild();
  auto ground = std::make_shared<Material>();
  ground->SetColor({0.55f, 0.45f, 0.35f, 1});
  auto* g = f.w->CreateObject("Ground")->AddComponent<MeshRenderer>();
  g->GetTransform().SetPosition({0, -0.01f, 6});
  g->GetTransform().SetLocalScale({40, 1, 40});
  g->SetSharedMesh(AssetRef<Mesh>(plane));
  g->SetSharedMaterial(AssetRef<Material>(ground));
  auto& settings = f.w->System<RenderSettings>();
  settings.SetAmbientLight({0.45f, 0.45f, 0.5f, 1});
  settings.SetFogColor({0.8f, 0.85f, 0.9f, 1});
  settings.SetFogDistances(20, 60);
  for (bool fog : {false, true}) {
    SCOPED_TRACE(fog ? "fog" : "no fog");
    settings.SetFog(fog);
    ground->SetShader("Lit");
    const Bitmap perPixel = f.Frame();
    ground->SetShader("LitPerCorner");
    const Bitmap perCorner = f.Frame();
    ground->SetShader("Unlit");
    const Bitmap unlit = f.Frame();
    int worst = 0, lit = 0, samples = 0;
    for (int y = 10; y < kH; y += 23) {
      for (int x = 5; x < kW; x += 17) {
        const glm::u8vec4 a = perPixel.At(x, y), b = perCorner.At(x, y), u = unlit.At(x, y);
        if (a.r + a.g + a.b == 0) continue;  // the sky above the horizon
        ++samples;
        for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(a[k] - b[k]));
        lit += std::abs(a.r - u.r) + std::abs(a.g - u.g) + std::abs(a.b - u.b) > 12;
      }
    }
    EXPECT_GT(samples, 500);
    EXPECT_LE(worst, 3);
    EXPECT_GT(lit, samples / 2);
  }
}

}  // namespace
