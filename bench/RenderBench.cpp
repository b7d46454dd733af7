#include <benchmark/benchmark.h>

#include <memory>

#include <epoxy/gl.h>

#include "bench/AllocationCounter.h"
#include "bench/GlBenchWindow.h"
#include "bench/ShippedContent.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/l10n/Localization.h"
#include "engine/platform/GlWindow.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextLabel3DRenderPass.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRenderPass.h"

// Drawing cost of a board-sized scene: 500 lit meshes (bottles with their squeeze and
// rounded boxes) seen from the board camera at 540 × 960, bend on.

namespace {

using namespace engine;

constexpr int kMeshes = 500;

struct BoardScene {
  ManualClock clock;
  MemoryPreferenceStore prefs;
  std::unique_ptr<World> world;
  std::shared_ptr<Mesh> bottle = std::make_shared<Mesh>(), box = std::make_shared<Mesh>();
  std::vector<std::shared_ptr<Material>> materials;

  BoardScene() {
    WorldServices s;
    s.clock = &clock;
    s.prefs = &prefs;
    world = std::make_unique<World>(s);
    world->System<Screen>().SetSize(540, 960);
    bottle->_shape = MeshShape::Bottle;
    bottle->_size = {0.5f, 1.0f, 0.5f};
    bottle->_segments = 32;
    bottle->Rebuild();
    box->_shape = MeshShape::RoundedBox;
    box->_size = {0.5f, 0.2f, 0.5f};
    box->_radius = 0.06f;
    box->_segments = 4;
    box->Rebuild();
    for (int i = 0; i < 8; ++i) {
      auto m = std::make_shared<Material>();
      m->SetColor({0.2f + 0.1f * i, 0.9f - 0.1f * i, 0.3f + 0.05f * i, 1});
      materials.push_back(m);
    }
    auto* cam = world->CreateObject("Camera");
    cam->GetTransform().SetPosition({0, 14, -10});
    cam->GetTransform().SetEulerAngles({55, 0, 0});
    cam->AddComponent<Camera>();
    auto* light = world->CreateObject("Light");
    light->GetTransform().SetEulerAngles({50, -30, 0});
    light->AddComponent<Light>();
    auto& g = world->System<ShaderGlobals>();
    g.EnableKeyword("BEND_ON");
    g.SetGlobalVector("_CurveOrigin", {0, 0, -10, 0});
    g.SetGlobalVector("_ReferenceDirection", {0, 0, 1, 0});
    g.SetGlobalVector("_Scale", {1, 0, 1, 0});
    g.SetGlobalFloat("_Curvature", 0.002f);
    g.SetGlobalFloat("_FlatMargin", 5);
    for (int i = 0; i < kMeshes; ++i) {
      auto* obj = world->CreateObject("Mesh");
      obj->GetTransform().SetPosition({-6 + (i % 25) * 0.5f, 0, -2 + (i / 25) * 0.6f});
      Renderer* r;
      if (i % 2 == 0) {
        auto* s = obj->AddComponent<SkinnedMeshRenderer>();
        s->SetBlendShapeWeight(0, static_cast<float>(i % 101));
        s->SetSharedMesh(AssetRef<Mesh>(bottle));
        r = s;
      } else {
        r = obj->AddComponent<MeshRenderer>();
        r->SetSharedMesh(AssetRef<Mesh>(box));
      }
      r->SetSharedMaterial(AssetRef<Material>(materials[i % materials.size()]));
    }
  }
  void Step() {
    clock.Advance(1.0 / 60);
    world->Step(1.0f / 60);
  }
  // A game screen's worth of interface on top: 40 rounded panels with a label each.
  void AddInterface() {
    panel->_shape = SpriteShape::RoundedRect;
    panel->_size = {96, 96};
    panel->_radius = 36;
    panel->_border = {40, 40, 40, 40};
    Object* root = world->CreateObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    for (int i = 0; i < 40; ++i) {
      Object* o = world->CreateObject("Panel", &root->GetTransform());
      auto* rt = o->AddComponent<RectTransform>();
      rt->Place({(i % 4) / 4.0f, (i / 4) / 10.0f}, {(i % 4 + 1) / 4.0f, (i / 4 + 1) / 10.0f},
                {-20, -20}, {0, 0});
      auto* img = o->AddComponent<Image>();
      img->SetSprite(AssetRef<Sprite>(panel));
      img->SetType(ImageType::Sliced);
      Object* l = world->CreateObject("Label", &o->GetTransform());
      l->AddComponent<RectTransform>()->Place({0, 0}, {1, 1}, {0, 0}, {0, 0});
      auto* text = l->AddComponent<TextLabel>();
      text->SetText("Level " + std::to_string(i + 1));
      text->SetColor({0.2f, 0.15f, 0.1f, 1});
    }
  }
  std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
};

void Report(benchmark::State& state, size_t allocsBefore) {
  state.counters["meshes"] = kMeshes;
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - allocsBefore) /
      static_cast<double>(state.iterations());
}

// A whole frame through OpenGL (Mesa's software renderer under the offscreen driver),
// waiting until the pixels are done; with the interface, its text through the font.
void TimeFrames(benchmark::State& state, bool withInterface) {
  auto window = bench_support::OpenGlWindow(state);
  if (!window) return;
  BoardScene scene;
  GlBackend backend(".");
  auto& text = scene.world->System<TextSystem>();
  if (withInterface) scene.AddInterface();
  scene.world->System<RenderSystem>().SetBackend(&backend);
  scene.Step();  // the first frame compiles shaders, uploads meshes and makes textures
  glFinish();
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    scene.Step();
    glFinish();
  }
  Report(state, before);
  state.counters["ui_draw_calls"] = scene.world->System<UIRenderPass>().DrawCalls();
  text.Release();
  scene.world->System<RenderSystem>().SetBackend(nullptr);
}

void BM_Frame500LitMeshesOpenGl(benchmark::State& state) {
  TimeFrames(state, false);
}
BENCHMARK(BM_Frame500LitMeshesOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with 40 sliced panels and 40 labels drawn over it.
void BM_Frame500LitMeshesWithInterfaceOpenGl(benchmark::State& state) {
  TimeFrames(state, true);
}
BENCHMARK(BM_Frame500LitMeshesWithInterfaceOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side of drawing only: collecting the renderers and issuing the GL calls, the
// GPU's work finished outside the timing.
void BM_DrawSubmission500MeshesOpenGl(benchmark::State& state) {
  auto window = bench_support::OpenGlWindow(state);
  if (!window) return;
  BoardScene scene;
  GlBackend backend(".");
  auto& render = scene.world->System<RenderSystem>();
  render.SetBackend(&backend);
  scene.Step();
  glFinish();
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    render.Draw();
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  Report(state, before);
  render.SetBackend(nullptr);
}
BENCHMARK(BM_DrawSubmission500MeshesOpenGl)->Unit(benchmark::kMicrosecond);

// The engine's part of the submission alone: what the render system does per frame
// before any graphics API is involved.
void BM_DrawCollection500MeshesNull(benchmark::State& state) {
  BoardScene scene;
  NullRenderBackend backend;
  auto& render = scene.world->System<RenderSystem>();
  render.SetBackend(&backend);
  scene.Step();
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) render.Draw();
  Report(state, before);
}
BENCHMARK(BM_DrawCollection500MeshesNull)->Unit(benchmark::kMicrosecond);

// The shipped check scene (panel, title, button, mask, fill, belt, sparks, a 3D label)
// drawn through OpenGL; the counters say how many draws its interface and labels took.
void BM_RenderCheckFrameOpenGl(benchmark::State& state) {
  auto window = bench_support::OpenGlWindow(state);
  if (!window) return;
  ManualClock clock;
  MemoryPreferenceStore prefs;
  bench_support::ShippedContent content;
  AssetStore& assets = content.assets;
  Localization localization(assets);
  WorldServices s;
  s.clock = &clock;
  s.prefs = &prefs;
  s.assets = &assets;
  s.localization = &localization;
  World world(s);
  world.System<Screen>().SetSize(540, 960);
  GlBackend backend(assets.Root());
  auto& text = world.System<TextSystem>();
  world.System<RenderSystem>().SetBackend(&backend);
  if (!world.Scenes().LoadScene("RenderCheck")) {
    state.SkipWithError("RenderCheck did not load");
    return;
  }
  auto step = [&] {
    clock.Advance(1.0 / 60);
    world.Step(1.0f / 60);
    glFinish();
  };
  for (int i = 0; i < 3; ++i) step();
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) step();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) /
      static_cast<double>(state.iterations());
  state.counters["ui_draw_calls"] = world.System<UIRenderPass>().DrawCalls();
  state.counters["label3d_draw_calls"] = world.System<TextLabel3DRenderPass>().DrawCalls();
  text.Release();
  world.System<RenderSystem>().SetBackend(nullptr);
}
BENCHMARK(BM_RenderCheckFrameOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// What the shipped boards cost the pixels most: a lit ground filling the 540 × 960 screen
// under the board camera, with fog, a dozen bottles in front. Run with LP_NUM_THREADS=0 the
// software renderer draws on the calling thread, so the CPU time is the whole frame's work
// however loaded the machine is.
void BM_FrameLitGroundOpenGl(benchmark::State& state) {
  auto window = bench_support::OpenGlWindow(state);
  if (!window) return;
  ManualClock clock;
  MemoryPreferenceStore prefs;
  WorldServices services;
  services.clock = &clock;
  services.prefs = &prefs;
  World world(services);
  world.System<Screen>().SetSize(540, 960);
  world.System<RenderSettings>().SetAmbientLight({0.45f, 0.45f, 0.5f, 1});
  world.System<RenderSettings>().SetFog(true);
  world.System<RenderSettings>().SetFogDistances(20, 60);
  auto* cam = world.CreateObject("Camera");
  cam->GetTransform().SetPosition({0, 10, -10});
  cam->GetTransform().SetEulerAngles({45, 0, 0});
  cam->AddComponent<Camera>()->SetFieldOfView(50);
  auto* light = world.CreateObject("Light");
  light->GetTransform().SetEulerAngles({50, -30, 0});
  light->AddComponent<Light>();
  auto plane = std::make_shared<Mesh>(), bottle = std::make_shared<Mesh>();
  plane->_shape = MeshShape::Plane;
  plane->_size = {1, 1, 1};
  plane->_segments = 16;
  plane->Rebuild();
  bottle->_shape = MeshShape::Bottle;
  bottle->_size = {0.5f, 1.0f, 0.5f};
  bottle->_segments = 32;
  bottle->Rebuild();
  auto ground = std::make_shared<Material>(), glass = std::make_shared<Material>();
  ground->SetColor({0.5f, 0.4f, 0.3f, 1});
  // 0: the light worked out per pixel; 1: per corner, as the shipped ground has it.
  ground->SetShader(state.range(0) ? "LitPerCorner" : "Lit");
  state.SetLabel(ground->Shader());
  glass->SetColor({0.9f, 0.8f, 0.3f, 1});
  auto* g = world.CreateObject("Ground");
  g->GetTransform().SetPosition({0, -0.01f, 6});
  g->GetTransform().SetLocalScale({40, 1, 40});
  auto* gr = g->AddComponent<MeshRenderer>();
  gr->SetSharedMesh(AssetRef<Mesh>(plane));
  gr->SetSharedMaterial(AssetRef<Material>(ground));
  for (int i = 0; i < 12; ++i) {
    auto* b = world.CreateObject("Bottle");
    b->GetTransform().SetPosition({-1.5f + (i % 4), 0, 2.0f + (i / 4)});
    b->GetTransform().SetLocalScale(glm::vec3(1.4f));
    auto* r = b->AddComponent<MeshRenderer>();
    r->SetSharedMesh(AssetRef<Mesh>(bottle));
    r->SetSharedMaterial(AssetRef<Material>(glass));
  }
  GlBackend backend(".");
  world.System<RenderSystem>().SetBackend(&backend);
  auto step = [&] {
    clock.Advance(1.0 / 60);
    world.Step(1.0f / 60);
    glFinish();
  };
  step();
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) step();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) /
      static_cast<double>(state.iterations());
  world.System<RenderSystem>().SetBackend(nullptr);
}
BENCHMARK(BM_FrameLitGroundOpenGl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
