#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleRenderPass.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLabel3D.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"
#include "engine/spline/TextureScroller.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickSound.h"
#include "tests/engine/ui/UIFixture.h"
#include "tests/support/RecordingRenderBackend.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct SceneFixture {
  testing_support::TestWorld w;
  testing_support::RecordingRenderBackend backend;
  Camera* camera = nullptr;

  SceneFixture() {
    auto* cam = w->CreateObject("Camera");
    cam->GetTransform().SetPosition({0, 4, -10});
    cam->GetTransform().SetEulerAngles({20, 10, 0});
    camera = cam->AddComponent<Camera>();
    camera->SetMain(true);
    w->System<RenderSystem>().SetBackend(&backend);
  }
  ~SceneFixture() { w->System<RenderSystem>().SetBackend(nullptr); }
  glm::vec3 Forward() const { return camera->GetTransform().Forward(); }
};

// Each living particle is one quad facing the camera, as wide as the particle's size, in
// its colour, drawn far to near.
TEST(ScenePassesTest, ParticlesAreCameraFacingQuadsFarToNear) {
  SceneFixture f;
  auto* obj = f.w->CreateObject("Sparks");
  auto* ps = obj->AddComponent<ParticleSystem>();
  ps->SetPlayOnAwake(false);
  ps->SetRate(0);
  ps->SetStartSpeed(2, 6);
  ps->SetStartSize(0.2f, 0.6f);
  ps->SetLifetime(5, 5);
  ps->SetStartColor({1, 0.5f, 0, 1});
  ps->SetSpreadAngle(60);
  ps->Emit(6);
  f.w.StepFrames(10);
  ASSERT_EQ(ps->ParticleCount(), 6u);
  ASSERT_EQ(f.backend.scene.size(), 1u);
  const auto& d = f.backend.scene[0];
  ASSERT_EQ(d.vertices.size(), 24u);
  ASSERT_EQ(d.indices.size(), 36u);
  float lastDepth = 1e9f;
  for (size_t q = 0; q < 6; ++q) {
    SCOPED_TRACE(q);
    const SceneVertex* v = &d.vertices[q * 4];
    const glm::vec3 centre = (v[0].position + v[2].position) * 0.5f;
    const glm::vec3 up = v[1].position - v[0].position, right = v[3].position - v[0].position;
    EXPECT_NEAR(glm::dot(up, f.Forward()), 0, 1e-4f);
    EXPECT_NEAR(glm::dot(right, f.Forward()), 0, 1e-4f);
    EXPECT_NEAR(glm::length(up), glm::length(right), 1e-4f);
    // The particle this quad shows.
    auto it = std::find_if(ps->Particles().begin(), ps->Particles().end(), [&](const Particle& p) {
      return glm::length(p.position - centre) < 1e-4f;
    });
    ASSERT_NE(it, ps->Particles().end());
    EXPECT_NEAR(glm::length(up), it->size, 1e-4f);
    EXPECT_FLOAT_EQ(v[0].color.g, it->color.g);
    const float depth = glm::dot(centre - f.camera->GetTransform().Position(), f.Forward());
    EXPECT_LE(depth, lastDepth + 1e-4f);
    lastDepth = depth;
  }
  // A disabled system is not drawn.
  ps->SetEnabled(false);
  f.w.Step();
  EXPECT_TRUE(f.backend.scene.empty());
}

// A 3D label's glyphs lie in its object's plane, its line Size tall, placed across by its
// alignment; labels on the same atlas page share one draw.
TEST(ScenePassesTest, LabelsLieInTheirObjectsPlane) {
  SceneFixture f;
  auto* obj = f.w->CreateObject("Label");
  obj->GetTransform().SetPosition({1, 2, 3});
  obj->GetTransform().SetEulerAngles({30, 45, 0});
  auto* label = obj->AddComponent<TextLabel3D>();
  label->SetText("12345");
  label->SetSize(0.5f);
  // M+ 1 Black: digits 0.66 em wide, a line 1.448 em.
  const float em = 0.5f / 1.448f, width = 5 * 0.66f * em;
  struct Case {
    TextLabel3D::Alignment a;
    float blockLeft;
  };
  const Case cases[] = {{TextLabel3D::Alignment::Left, 0},
                        {TextLabel3D::Alignment::Center, -width / 2},
                        {TextLabel3D::Alignment::Right, -width}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.a));
    label->SetAlignment(c.a);
    f.w.Step();
    ASSERT_EQ(f.backend.scene.size(), 1u);
    ASSERT_EQ(f.backend.scene[0].vertices.size(), 5u * 4);
    const glm::mat4 toLocal = obj->GetTransform().WorldToLocalMatrix();
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : f.backend.scene[0].vertices) {
      glm::vec3 p(toLocal * glm::vec4(v.position, 1));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    EXPECT_NEAR(lo.z, 0, 1e-4f);
    EXPECT_NEAR(hi.z, 0, 1e-4f);
    // Ink starts a side bearing in from the pen and ends one before the last advance.
    EXPECT_NEAR(lo.x, c.blockLeft, 0.05f);
    EXPECT_NEAR(hi.x, c.blockLeft + width, 0.05f);
    EXPECT_GT(hi.y - lo.y, 0.6f * em);  // digits stand about three quarters of an em
    EXPECT_LT(hi.y - lo.y, 0.5f);
    // The line is centred on the object, the digits inside it.
    EXPECT_GE(lo.y, -0.25f);
    EXPECT_LE(hi.y, 0.25f);
  }
  auto* other = f.w->CreateObject("Other");
  other->GetTransform().SetPosition({3, 2, 3});
  other->AddComponent<TextLabel3D>()->SetText("21");
  f.w.Step();
  ASSERT_EQ(f.backend.scene.size(), 1u);
  EXPECT_EQ(f.backend.scene[0].vertices.size(), 7u * 4);
}

// A belt's band reaches the mesh renderer beside it, rebuilt when the track moves, and
// its texture scrolls on that renderer alone.
TEST(ScenePassesTest, SplineBandsDrawThroughTheirRendererWithTheScrollingOffset) {
  SceneFixture f;
  auto* obj = f.w->CreateObject("Belt");
  auto* spline = obj->AddComponent<Spline>();
  spline->SetPoints({{0, 0, 0}, {0, 0, 4}, {4, 0, 8}});
  auto* renderer = obj->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(AssetRef<Material>(std::make_shared<Material>()));
  auto* band = obj->AddComponent<SplineMesh>();
  band->SetSpline(spline);
  band->SetSegments(10);
  auto* scroll = obj->AddComponent<TextureScroller>();
  scroll->SetSpeed({0, 0.75f});
  f.w.Step();
  ASSERT_TRUE(renderer->SharedMesh());
  EXPECT_EQ(renderer->SharedMesh()->Data().VertexCount(), 22u);
  const uint64_t version = renderer->SharedMesh()->Version();
  f.w.Step();
  EXPECT_EQ(renderer->SharedMesh()->Version(), version) << "rebuilt without a change";
  spline->SetPoint(2, {-4, 0, 8});
  f.w.Step();
  EXPECT_NE(renderer->SharedMesh()->Version(), version);
  // After whole seconds the offset has moved 0.75 per second, kept within one repeat.
  for (int seconds : {1, 2}) {
    SCOPED_TRACE(seconds);
    f.w.StepSeconds(1.0);
    ASSERT_FALSE(f.backend.items.empty());
    const float expected = std::fmod(0.75f * (seconds + 3 / 60.0f), 1.0f);
    EXPECT_NEAR(band->TextureOffset().y, expected, 1e-3f);
    EXPECT_NEAR(f.backend.items[0].textureOffset.y, band->TextureOffset().y, 1e-6f);
    EXPECT_EQ(renderer->SharedMaterial()->TextureOffset(), glm::vec2(0)) << "shared material moved";
  }
}

class ClickSoundTest : public ui_fixture::UITest {};

// A button with a click sound plays its source when clicked, not when merely pressed.
TEST_F(ClickSoundTest, ClickPlaysTheSourceOnTheButton) {
  Image* img = Box("Button", {0, 0}, {200, 100});
  img->GetObject().AddComponent<Button>();
  auto* source = img->GetObject().AddComponent<AudioSource>();
  source->SetClip(AudioClip::FromSamples("Beep", std::vector<float>(44100, 0.1f)));
  img->GetObject().AddComponent<ClickSound>();
  w.Step();
  Down(At({0, 0}));
  EXPECT_FALSE(source->IsPlaying());
  Up(At({0, 0}));
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  Tap(At({400, 400}));  // beside the button
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
