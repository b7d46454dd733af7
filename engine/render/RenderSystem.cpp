/*
 * Turns the registered renderers into two sorted lists of draw items and hands them to the back
 * end, followed by the registered passes. Draw first has _frame filled from the main camera, the
 * first active light and the settings; CollectItems then reads that frame's matrices to cull, pick
 * levels of detail and fill _opaque and _transparent. Trimming to the triangle budget finds items
 * by their position in those lists, so it has to come before sorting. Cameras, lights, renderers
 * and passes are held as plain pointers that nothing here frees, so each must be removed before it
 * is destroyed.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"

namespace engine {

void RenderSystem::AddPass(RenderPass* pass) {
  if (std::find(_passes.begin(), _passes.end(), pass) != _passes.end()) return;
  _passes.push_back(pass);
  // Stable, so passes with equal Order() run in the order they were added. Order() is read here
  // and not while drawing, so a pass that changes it later keeps its place until another is added.
  std::stable_sort(_passes.begin(), _passes.end(),
                   [](RenderPass* a, RenderPass* b) { return a->Order() < b->Order(); });
}

void RenderSystem::RemovePass(RenderPass* pass) {
  std::erase(_passes, pass);
}

void RenderSystem::AddCamera(Camera* c) {
  if (std::find(_cameras.begin(), _cameras.end(), c) == _cameras.end()) _cameras.push_back(c);
}
void RenderSystem::RemoveCamera(Camera* c) {
  std::erase(_cameras, c);
}
void RenderSystem::AddLight(Light* l) {
  if (std::find(_lights.begin(), _lights.end(), l) == _lights.end()) _lights.push_back(l);
}
void RenderSystem::RemoveLight(Light* l) {
  std::erase(_lights, l);
}

void RenderSystem::AddRenderer(Renderer* r) {
  // The index alone proves nothing, since it goes stale after a removal; the slot must also hold
  // this very renderer.
  if (r->_drawIndex < _renderers.size() && _renderers[r->_drawIndex] == r) return;
  r->_drawIndex = _renderers.size();
  _renderers.push_back(r);
}

void RenderSystem::RemoveRenderer(Renderer* r) {
  size_t i = r->_drawIndex;
  if (i >= _renderers.size() || _renderers[i] != r) return;
  // The last renderer fills the gap, so removal needs no search: taking index 1 out of 4 moves
  // number 3 there and rewrites its _drawIndex to 1. List order is therefore not registration
  // order. Removing the last one just assigns it to itself before the pop.
  _renderers[i] = _renderers.back();
  _renderers[i]->_drawIndex = i;
  _renderers.pop_back();
}

void RenderSystem::OnStage(FrameStage stage) {
  if (stage != FrameStage::Render) return;
  if (_drawOnRequest && !_drawRequested) return;
  // Cleared before drawing, so a request made during Draw still counts for the next frame.
  _drawRequested = false;
  Draw();
}

void RenderSystem::BuildFrame(const Camera& camera) {
  World& world = GetWorld();
  const Screen& screen = world.System<Screen>();
  const RenderSettings& settings = world.System<RenderSettings>();
  RenderFrame& f = _frame;
  f.width = screen.Width();
  f.height = screen.Height();
  f.clearColor = camera.BackgroundColor();
  f.view = camera.ViewMatrix();
  f.projection = camera.ProjectionMatrix();
  f.cameraPosition = camera.GetTransform().Position();
  f.orthographic = camera.Orthographic();
  // _frame persists between frames: with no active light the old direction and colour stay in it,
  // and only this flag says to ignore them.
  f.hasLight = false;
  for (Light* l : _lights) {
    if (!l->IsActiveAndEnabled()) continue;
    f.hasLight = true;
    f.lightDirection = l->GetTransform().Forward();
    const Color& c = l->GetColor();
    f.lightColor = {c.r * l->Intensity(), c.g * l->Intensity(), c.b * l->Intensity(), 1};
    break;
  }
  f.ambient = settings.AmbientLight();
  f.fog = settings.Fog();
  f.fogColor = settings.FogColor();
  f.fogStart = settings.FogStartDistance();
  f.fogEnd = settings.FogEndDistance();
  f.globals = &world.System<ShaderGlobals>();
}

namespace {

const int kBendOn = ShaderGlobals::PropertyToID("BEND_ON");
const int kWaves = ShaderGlobals::PropertyToID("HORIZON_WAVES");

// The world bend as the mesh shaders apply it, so culling tests where things are drawn.
struct Bend {
  bool on = false, waves = false;
  glm::vec3 origin{0.0f};
  glm::vec2 forward{0, 1}, right{1, 0};
  float curvature = 0, scaleX = 0, scaleZ = 0, margin = 0;

  explicit Bend(const ShaderGlobals& g) {
    auto id = ShaderGlobals::PropertyToID;
    static const int kOrigin = id("_CurveOrigin"), kReference = id("_ReferenceDirection"),
                     kScale = id("_Scale"), kCurvature = id("_Curvature"),
                     kMargin = id("_FlatMargin");
    on = g.IsKeywordEnabled(kBendOn);
    waves = g.IsKeywordEnabled(kWaves);
    origin = glm::vec3(g.GetGlobalVector(kOrigin));
    const glm::vec4 ref = g.GetGlobalVector(kReference);
    const glm::vec2 f(ref.x, ref.z);
    // Normalizing a zero vector would divide by zero, so a missing or vertical reference falls
    // back to +Z.
    forward = glm::length(f) > 1e-5f ? glm::normalize(f) : glm::vec2(0, 1);
    right = {forward.y, -forward.x};
    const glm::vec4 scale = g.GetGlobalVector(kScale);
    scaleX = scale.x;
    scaleZ = scale.z;
    curvature = g.GetGlobalFloat(kCurvature);
    margin = g.GetGlobalFloat(kMargin);
  }
  // Nothing drops within the margin; beyond it the drop grows with the square of the distance.
  // With curvature 0.01, scaleZ 1 and margin 5, a point 15 along and 0 across drops 0.01 * 10 * 10
  // = 1.
  float Drop(float along, float across) const {
    along = std::max(along - margin, 0.0f);
    across = std::max(across - margin, 0.0f);
    return curvature * (scaleZ * along * along + scaleX * across * across);
  }
  // A sphere that holds the bent sphere: the drop is least and most at its near and far
  // reaches, and waves scale it by 0.7 to 1.3.
  void Apply(glm::vec3& centre, float& radius, bool wavy) const {
    const glm::vec2 d(centre.x - origin.x, centre.z - origin.z);
    const float along = std::abs(glm::dot(d, forward)), across = std::abs(glm::dot(d, right));
    // Clamped at zero because a sphere lying across the origin's axis has its least drop on the
    // axis itself.
    float least = Drop(std::max(along - radius, 0.0f), std::max(across - radius, 0.0f));
    float most = Drop(along + radius, across + radius);
    if (wavy) {
      least *= 0.7f;
      most *= 1.3f;
    }
    // Drops of 1 and 3 lower the centre by 2 and widen the radius by 1. With waves they become 0.7
    // and 3.9, giving 2.3 and 1.6.
    centre.y -= (least + most) * 0.5f;
    radius += std::abs(most - least) * 0.5f;
  }
};

// The six planes of a view-projection, pointing inwards.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& vp) {
    // glm indexes by column first, so each row is gathered across the four columns.
    const glm::vec4 row[4] = {{vp[0][0], vp[1][0], vp[2][0], vp[3][0]},
                              {vp[0][1], vp[1][1], vp[2][1], vp[3][1]},
                              {vp[0][2], vp[1][2], vp[2][2], vp[3][2]},
                              {vp[0][3], vp[1][3], vp[2][3], vp[3][3]}};
    for (int i = 0; i < 3; ++i) {
      // A visible point has each clip coordinate between -w and w, so w + x >= 0 and w - x >= 0
      // give one pair of planes, and y and z likewise.
      planes[2 * i] = row[3] + row[i];
      planes[2 * i + 1] = row[3] - row[i];
    }
    // Unit normals make the plane test a distance in world units, which Sees compares with a
    // radius.
    for (glm::vec4& p : planes) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
  }
  // Rejects a sphere only when it lies wholly behind one plane: with radius 1, a centre 1.5 behind
  // is out, one 0.5 behind stays. A sphere just outside a corner may still pass, which costs a
  // draw but loses nothing visible.
  bool Sees(const glm::vec3& c, float r) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

// The longest axis of the matrix, so a bounding radius stays large enough under uneven scale:
// scales of 1, 2 and 3 give 3.
float MaxScale(const glm::mat4& m) {
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])),
                             glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

}  // namespace

void RenderSystem::CollectItems(const Camera& camera) {
  _opaque.clear();
  _transparent.clear();
  _lodItems.clear();
  _culled = 0;
  const glm::vec3 camPos = camera.GetTransform().Position();
  const glm::vec3 camFwd = camera.GetTransform().Forward();
  const Frustum frustum(_frame.projection * _frame.view);
  const Bend bend(GetWorld().System<ShaderGlobals>());
  // Pixels on screen per world unit at depth 1 (perspective) or at any depth (orthographic).
  const float pixelsPerUnit = _frame.projection[1][1] * _frame.height * 0.5f;
  const bool orthographic = camera.Orthographic();
  size_t triangles = 0;
  for (Renderer* r : _renderers) {
    if (!r->IsActiveAndEnabled()) continue;
    const Mesh* mesh = r->_mesh.Get();
    // Past this check the material list has at least one entry, which the [0] and size() - 1 below
    // depend on.
    if (!mesh || mesh->Data().indices.empty() || r->_materials.empty()) continue;
    const glm::mat4& model = r->GetTransform().LocalToWorldMatrix();
    glm::vec3 centre = glm::vec3(model * glm::vec4(mesh->BoundsCentre(), 1.0f));
    const float scale = MaxScale(model);
    float radius = mesh->BoundsRadius() * scale;
    const Material* first = r->_materials[0].Get();
    const bool materialBend = first && first->IsKeywordEnabled("BEND_ON");
    if (bend.on || materialBend)
      bend.Apply(centre, radius, bend.waves || (first && first->IsKeywordEnabled("HORIZON_WAVES")));
    if (!frustum.Sees(centre, radius)) {
      ++_culled;
      continue;
    }
    const float depth = glm::dot(centre - camPos, camFwd);
    const float turned = mesh->TurnedRadius() * scale;
    // Depth is held at the near plane or beyond, as a negative one would make LodForRadius return
    // the coarsest copy for something right at the camera. A turned radius of 0.5 at depth 10 with
    // 1000 pixels per unit covers 50 pixels, which needs about 15.7 segments, so a 32-segment mesh
    // uses its 16-segment level 1.
    const float radiusPixels = (turned > 0 ? turned : radius) * pixelsPerUnit /
                               (orthographic ? 1.0f : std::max(depth, camera.NearClipPlane()));
    const int level = mesh->LodForRadius(radiusPixels);
    const Mesh* drawn = &mesh->Lod(level);
    auto weights = r->DrawWeights();
    const auto& subs = drawn->Data().submeshes;
    for (size_t s = 0; s < subs.size(); ++s) {
      // Submeshes beyond the material list reuse its last entry: three submeshes with two
      // materials use 0, 1, 1. An empty slot leaves its submesh undrawn.
      const Material* m = r->_materials[std::min(s, r->_materials.size() - 1)].Get();
      if (!m) continue;
      DrawItem item;
      item.mesh = drawn;
      item.submesh = static_cast<int>(s);
      item.material = m;
      item.model = model;
      for (size_t w = 0; w < item.blendWeights.size() && w < weights.size(); ++w)
        item.blendWeights[w] = weights[w];
      item.textureOffset = r->_textureOffset;
      item.viewDepth = glm::dot(glm::vec3(model[3]) - camPos, camFwd);
      triangles += subs[s].indexCount / 3;
      auto& list = m->Transparent() ? _transparent : _opaque;
      // list.size() is the index the item is about to take. An index survives the list growing,
      // where a pointer would not.
      if (mesh->LodCount() > 1) _lodItems.push_back({m->Transparent(), list.size(), mesh, level});
      list.push_back(item);
    }
  }
  _triangles = triangles > kTriangleBudget ? KeepToBudget(triangles) : triangles;
  SortOpaque();
  std::sort(_transparent.begin(), _transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
}

size_t RenderSystem::KeepToBudget(size_t triangles) {
  // Over budget: every turned mesh one level coarser at a time, until it fits or none can.
  for (int bias = 1; triangles > kTriangleBudget; ++bias) {
    bool changed = false;
    for (const LodItem& l : _lodItems) {
      DrawItem& item = (l.transparent ? _transparent : _opaque)[l.index];
      // The bias is added to the level first chosen, not to the last one tried: level 1 of 4
      // levels goes to 2, then 3, then stays. The result can still exceed the budget once nothing
      // gets coarser.
      const Mesh* coarser = &l.base->Lod(std::min(l.level + bias, l.base->LodCount() - 1));
      if (coarser == item.mesh) continue;
      triangles -= item.mesh->Data().submeshes[item.submesh].indexCount / 3;
      triangles += coarser->Data().submeshes[item.submesh].indexCount / 3;
      item.mesh = coarser;
      changed = true;
    }
    if (!changed) break;
  }
  return triangles;
}

void RenderSystem::SortOpaque() {
  // By material, so each is set once, the materials nearest first and each one's draws
  // front to back: near things fill the depth buffer and hide the pixels behind them.
  // The lists keep their storage from frame to frame: a steady frame allocates nothing.
  _materialDepth.clear();
  _order.clear();
  _order.reserve(_opaque.capacity());
  for (size_t i = 0; i < _opaque.size(); ++i) {
    const DrawItem& item = _opaque[i];
    auto it = std::find_if(_materialDepth.begin(), _materialDepth.end(),
                           [&](const auto& m) { return m.first == item.material; });
    if (it == _materialDepth.end()) {
      _materialDepth.emplace_back(item.material, item.viewDepth);
      it = _materialDepth.end() - 1;
    }
    it->second = std::min(it->second, item.viewDepth);
    // The key holds the material's slot for now, because its nearest depth is known only after the
    // whole list is seen. Items A at 5, B at 3 and A at 1 get slots 0, 1, 0, then keys 1, 3, 1,
    // and sort as A1, A5, B3.
    _order.push_back({static_cast<float>(it - _materialDepth.begin()), i});
  }
  for (auto& [key, index] : _order) key = _materialDepth[static_cast<size_t>(key)].second;
  std::sort(_order.begin(), _order.end(), [&](const auto& ka, const auto& kb) {
    const DrawItem &a = _opaque[ka.second], &b = _opaque[kb.second];
    if (a.material != b.material) {
      if (ka.first != kb.first) return ka.first < kb.first;
      // Two materials with the same nearest depth would otherwise interleave their draws; the
      // address order keeps each together.
      return a.material < b.material;
    }
    if (a.viewDepth != b.viewDepth) return a.viewDepth < b.viewDepth;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.submesh < b.submesh;
  });
  _sorted.clear();
  _sorted.reserve(_opaque.capacity());
  for (const auto& [key, index] : _order) _sorted.push_back(_opaque[index]);
  std::copy(_sorted.begin(), _sorted.end(), _opaque.begin());
}

void RenderSystem::Draw() {
  if (!_backend) return;
  Camera* camera = Camera::Main(GetWorld());
  if (!camera) {
    // Nothing looks at the scene: a cleared frame, so stale pixels never show.
    _frame = RenderFrame{};
    const Screen& screen = GetWorld().System<Screen>();
    _frame.width = screen.Width();
    _frame.height = screen.Height();
    _opaque.clear();
    _transparent.clear();
    _triangles = 0;
  } else {
    BuildFrame(*camera);
    CollectItems(*camera);
  }
  // Under an opaque cover over the whole screen, nothing before it would show.
  size_t first = 0;
  bool covered = false;
  // Searches from the topmost pass down and stops at the first that covers. If pass 1 of 0, 1, 2
  // covers, the meshes and pass 0 are skipped, and 1 and 2 draw.
  for (size_t i = _passes.size(); i-- > 0 && !covered;) {
    covered = _passes[i]->CoversScreen(_frame);
    if (covered) first = i;
  }
  _backend->BeginFrame(_frame);
  if (!covered) {
    _backend->DrawMeshes(_opaque, false);
    _backend->DrawMeshes(_transparent, true);
  }
  for (size_t i = first; i < _passes.size(); ++i) _passes[i]->Draw(_frame, *_backend);
  _backend->EndFrame();
}

}  // namespace engine
