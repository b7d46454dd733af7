#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct Scene {
  testing_support::TestWorld w;
  NullRenderBackend backend;
  std::shared_ptr<Mesh> box = std::make_shared<Mesh>();
  std::shared_ptr<Mesh> bottle = std::make_shared<Mesh>();  // two submeshes
  std::shared_ptr<Material> red = std::make_shared<Material>();
  std::shared_ptr<Material> glass = std::make_shared<Material>();
  Camera* camera = nullptr;

  Scene() {
    w->System<RenderSystem>().SetBackend(&backend);
    box->_shape = MeshShape::Box;
    box->Rebuild();
    bottle->_shape = MeshShape::Bottle;
    bottle->Rebuild();
    red->SetColor({1, 0, 0, 1});
    glass->SetTransparent(true);
    camera = w->CreateObject("Camera")->AddComponent<Camera>();
  }
  template <class R>
  R* Add(const char* name, glm::vec3 at, std::shared_ptr<Mesh> mesh,
         std::vector<std::shared_ptr<Material>> mats) {
    auto* obj = w->CreateObject(name);
    obj->GetTransform().SetPosition(at);
    auto* r = obj->AddComponent<R>();
    r->SetSharedMesh(AssetRef<Mesh>(mesh));
    std::vector<AssetRef<Material>> refs;
    for (auto& m : mats) refs.emplace_back(m);
    r->SetSharedMaterials(refs);
    return r;
  }
};

// Only enabled renderers on active objects with a mesh and a material are drawn.
TEST(RenderSystemTest, DrawsWhatIsEnabledAndActive) {
  Scene s;
  auto* a = s.Add<MeshRenderer>("a", {0, 0, 5}, s.box, {s.red});
  auto* b = s.Add<MeshRenderer>("b", {1, 0, 5}, s.box, {s.red});
  auto* c = s.Add<MeshRenderer>("c", {2, 0, 5}, s.box, {s.red});
  s.Add<MeshRenderer>("no material", {3, 0, 5}, s.box, {});
  s.Add<MeshRenderer>("no mesh", {3, 0, 5}, nullptr, {s.red});
  struct Step {
    std::function<void()> change;
    size_t drawn;
  };
  const Step steps[] = {
      {[] {}, 3},
      {[&] { a->SetEnabled(false); }, 2},
      {[&] { b->GetObject().SetActive(false); }, 1},
      {[&] { a->SetEnabled(true); }, 2},
      {[&] { s.w->Destroy(&c->GetObject()); }, 1},  // gone before the frame is drawn
      {[&] { s.camera->SetEnabled(false); }, 0},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].change();
    s.w.Step();
    EXPECT_EQ(s.backend.LastItems().size(), steps[i].drawn) << "step " << i;
  }
  EXPECT_EQ(s.backend.Frames(), static_cast<int>(std::size(steps)));
}

// One item per submesh, the last material covering the rest; blend weights go out as
// 0..1; transparent items come after the opaque ones, far to near.
TEST(RenderSystemTest, SubmeshesMaterialsWeightsAndOrder) {
  Scene s;
  auto* bottle = s.Add<SkinnedMeshRenderer>("bottle", {0, 0, 4}, s.bottle, {s.red});
  bottle->SetBlendShapeWeight(0, 50);
  s.Add<MeshRenderer>("near glass", {0, 0, 3}, s.box, {s.glass});
  s.Add<MeshRenderer>("far glass", {0, 0, 9}, s.box, {s.glass});
  s.w.Step();
  const auto& items = s.backend.LastItems();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].submesh, 0);
  EXPECT_EQ(items[1].submesh, 1);
  EXPECT_EQ(items[1].material, s.red.get());
  EXPECT_FLOAT_EQ(items[0].blendWeights[0], 0.5f);
  EXPECT_EQ(items[2].material, s.glass.get());
  EXPECT_GT(items[2].viewDepth, items[3].viewDepth);

  const float weights[][2] = {{-10, 0}, {0, 0}, {37.5f, 37.5f}, {100, 100}, {250, 100}};
  for (auto [set, got] : weights) {
    bottle->SetBlendShapeWeight(0, set);
    EXPECT_FLOAT_EQ(bottle->GetBlendShapeWeight(0), got);
  }
  EXPECT_EQ(bottle->GetBlendShapeWeight(7), 0);
  EXPECT_EQ(bottle->BlendShapeCount(), 1);
}

// A material shared by several renderers is one object: copying another's properties
// into it reaches all of them on the next frame.
TEST(RenderSystemTest, SharedMaterialChangesReachEveryRenderer) {
  Scene s;
  s.Add<MeshRenderer>("a", {0, 0, 5}, s.box, {s.red});
  s.Add<MeshRenderer>("b", {1, 0, 5}, s.box, {s.red});
  Material blue;
  blue.SetColor({0, 0, 1, 1});
  blue.EnableKeyword("BEND_ON");
  s.red->CopyPropertiesFromMaterial(blue);
  s.w.Step();
  for (const auto& item : s.backend.LastItems()) {
    EXPECT_EQ(item.material->GetColor(), Color(0, 0, 1, 1));
    EXPECT_TRUE(item.material->IsKeywordEnabled("BEND_ON"));
  }
}

// The frame carries the main camera, the first active light, ambient, fog and the globals.
TEST(RenderSystemTest, FrameCarriesCameraLightFogAndGlobals) {
  Scene s;
  s.camera->GetTransform().SetPosition({1, 2, 3});
  s.camera->SetOrthographic(true);
  auto* off = s.w->CreateObject("off light")->AddComponent<Light>();
  off->SetEnabled(false);
  auto* sun = s.w->CreateObject("sun")->AddComponent<Light>();
  sun->GetTransform().SetEulerAngles({90, 0, 0});
  sun->SetColor({1, 0.5f, 0.5f, 1});
  sun->SetIntensity(2);
  auto& settings = s.w->System<RenderSettings>();
  settings.SetFog(true);
  settings.SetFogDistances(5, 9);
  auto& globals = s.w->System<ShaderGlobals>();
  const int curvature = ShaderGlobals::PropertyToID("_Curvature");
  EXPECT_EQ(curvature, ShaderGlobals::PropertyToID("_Curvature"));
  EXPECT_NE(curvature, ShaderGlobals::PropertyToID("_FlatMargin"));
  globals.SetGlobalFloat(curvature, 0.0005f);
  globals.SetGlobalVector("_CurveOrigin", {1, 2, 3, 0});
  globals.EnableKeyword("BEND_ON");
  s.w.Step();
  const RenderFrame& f = s.backend.LastFrame();
  EXPECT_EQ(f.cameraPosition, glm::vec3(1, 2, 3));
  EXPECT_TRUE(f.orthographic);
  ASSERT_TRUE(f.hasLight);
  EXPECT_LT(glm::distance(f.lightDirection, glm::vec3(0, -1, 0)), 1e-5f);
  EXPECT_EQ(f.lightColor, Color(2, 1, 1, 1));
  EXPECT_TRUE(f.fog);
  EXPECT_EQ(f.fogStart, 5);
  EXPECT_EQ(f.fogEnd, 9);
  ASSERT_NE(f.globals, nullptr);
  EXPECT_FLOAT_EQ(f.globals->GetGlobalFloat(curvature), 0.0005f);
  EXPECT_EQ(f.globals->GetGlobalVector(ShaderGlobals::PropertyToID("_CurveOrigin")),
            glm::vec4(1, 2, 3, 0));
  EXPECT_TRUE(f.globals->IsKeywordEnabled("BEND_ON"));
  globals.DisableKeyword("BEND_ON");
  EXPECT_FALSE(globals.IsKeywordEnabled("BEND_ON"));
  EXPECT_EQ(globals.GetGlobalVector(ShaderGlobals::PropertyToID("never set")), glm::vec4(0.0f));
  sun->SetEnabled(false);
  s.w.Step();
  EXPECT_FALSE(s.backend.LastFrame().hasLight);
}

// Passes run after the meshes, by order whatever order they were added in, once each;
// a removed pass stops; without a back end nothing runs at all.
TEST(RenderSystemTest, PassesRunInOrderAfterTheMeshes) {
  struct Pass final : RenderPass {
    int order;
    std::vector<int>* log;
    Pass(int o, std::vector<int>* l) : order(o), log(l) {}
    int Order() const override { return order; }
    void Draw(const RenderFrame&, RenderBackend& backend) override {
      log->push_back(order);
      const ScreenVertex v[3];
      const uint16_t idx[] = {0, 1, 2};
      backend.DrawScreenTriangles(v, idx, 0, {});
    }
  };
  Scene s;
  std::vector<int> log;
  Pass ui(RenderPass::OverlayOrder, &log), particles(RenderPass::SceneOrder, &log),
      labels(10, &log);
  auto& rs = s.w->System<RenderSystem>();
  rs.AddPass(&ui);
  rs.AddPass(&particles);
  rs.AddPass(&labels);
  rs.AddPass(&labels);
  s.w.Step();
  EXPECT_EQ(log, (std::vector<int>{0, 10, RenderPass::OverlayOrder}));
  EXPECT_EQ(s.backend.ScreenTriangles(), 3);
  log.clear();
  rs.RemovePass(&labels);
  s.w.Step();
  EXPECT_EQ(log, (std::vector<int>{0, RenderPass::OverlayOrder}));
  log.clear();
  rs.SetBackend(nullptr);
  s.w.Step();
  EXPECT_TRUE(log.empty());
}

}  // namespace

// What the camera cannot see is not drawn; the world bend is allowed for, so something
// above the view that the bend brings down into it is drawn.
TEST(RenderSystemTest, OutOfViewIsCulledUnlessTheBendBringsItIn) {
  Scene s;
  s.w->System<Screen>().SetSize(540, 960);
  s.Add<MeshRenderer>("ahead", {0, 0, 5}, s.box, {s.red});
  s.Add<MeshRenderer>("behind", {0, 0, -5}, s.box, {s.red});
  s.Add<MeshRenderer>("far left", {-50, 0, 5}, s.box, {s.red});
  auto* above = s.Add<MeshRenderer>("above", {0, 8, 10}, s.box, {s.red});
  auto& render = s.w->System<RenderSystem>();
  s.w.Step();
  ASSERT_EQ(s.backend.LastItems().size(), 1u);
  EXPECT_EQ(render.CulledCount(), 3u);

  // Dropping by 0.08 d² puts "above" (d = 10) at eye height.
  auto& g = s.w->System<ShaderGlobals>();
  g.SetGlobalVector("_CurveOrigin", {0, 0, 0, 0});
  g.SetGlobalVector("_ReferenceDirection", {0, 0, 1, 0});
  g.SetGlobalVector("_Scale", {0, 0, 1, 0});
  g.SetGlobalFloat("_Curvature", 0.08f);
  g.SetGlobalFloat("_FlatMargin", 0);
  g.EnableKeyword("BEND_ON");
  s.w.Step();
  EXPECT_EQ(s.backend.LastItems().size(), 2u);
  EXPECT_EQ(render.CulledCount(), 2u);
  // A material's own bend counts as the global one does.
  g.DisableKeyword("BEND_ON");
  auto bent = std::make_shared<Material>();
  bent->EnableKeyword("BEND_ON");
  above->SetSharedMaterial(AssetRef<Material>(bent));
  s.w.Step();
  EXPECT_EQ(s.backend.LastItems().size(), 2u);
}

// Opaque draws come by material, the material with the nearest draw first, and front to
// back within each, so every material is set once and near things hide what is behind.
TEST(RenderSystemTest, OpaqueDrawsGoByMaterialNearestFirstAndFrontToBack) {
  Scene s;
  auto blue = std::make_shared<Material>();
  s.Add<MeshRenderer>("red far", {0, 0, 9}, s.box, {s.red});
  s.Add<MeshRenderer>("blue near", {0, 0, 4}, s.box, {blue});
  s.Add<MeshRenderer>("red nearest", {0, 0, 3}, s.box, {s.red});
  s.Add<MeshRenderer>("blue far", {0, 0, 6}, s.box, {blue});
  s.w.Step();
  const auto& items = s.backend.LastItems();
  ASSERT_EQ(items.size(), 4u);
  const std::pair<const Material*, float> want[] = {
      {s.red.get(), 3}, {s.red.get(), 9}, {blue.get(), 4}, {blue.get(), 6}};
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].material, want[i].first) << i;
    EXPECT_FLOAT_EQ(items[i].viewDepth, want[i].second) << i;
  }
}

// A near bottle keeps every segment and a far one is coarser; a crowd that would pass the
// triangle budget is drawn coarser still, within it.
TEST(RenderSystemTest, TurnedMeshesAreCoarserFarAwayAndKeptToTheBudget) {
  Scene s;
  s.w->System<Screen>().SetSize(540, 960);
  s.Add<MeshRenderer>("near", {0, 0, 3}, s.bottle, {s.red});
  s.Add<MeshRenderer>("far", {0, 0, 60}, s.bottle, {s.red});
  s.w.Step();
  auto items = s.backend.LastItems();
  ASSERT_EQ(items.size(), 4u);  // two submeshes each
  const Mesh* near = items[0].viewDepth < items[2].viewDepth ? items[0].mesh : items[2].mesh;
  const Mesh* far = near == items[0].mesh ? items[2].mesh : items[0].mesh;
  EXPECT_EQ(near, s.bottle.get());
  EXPECT_NE(far, s.bottle.get());
  EXPECT_LT(far->Data().TriangleCount(), near->Data().TriangleCount());

  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y)
      s.Add<MeshRenderer>("crowd", {x * 1.5f - 15, y * 1.5f - 15, 60}, s.bottle, {s.red});
  s.w.Step();
  size_t triangles = 0;
  for (const DrawItem& item : s.backend.LastItems())
    triangles += item.mesh->Data().submeshes[item.submesh].indexCount / 3;
  EXPECT_GT(s.backend.LastItems().size(), 800u);
  EXPECT_LE(triangles, RenderSystem::kTriangleBudget);
}

// Asked to draw only on request, frames just step until one is asked for.
TEST(RenderSystemTest, DrawsOnRequestOnlyTheFramesAskedFor) {
  Scene s;
  s.Add<MeshRenderer>("a", {0, 0, 5}, s.box, {s.red});
  auto& render = s.w->System<RenderSystem>();
  render.SetDrawOnRequest(true);
  s.w.StepFrames(3);
  EXPECT_EQ(s.backend.Frames(), 0);
  render.DrawNextFrame();
  s.w.StepFrames(3);
  EXPECT_EQ(s.backend.Frames(), 1);
  render.SetDrawOnRequest(false);
  s.w.StepFrames(2);
  EXPECT_EQ(s.backend.Frames(), 3);
}
