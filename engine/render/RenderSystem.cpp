#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"

namespace engine {

void RenderSystem::AddPass(RenderPass* pass) {
  if (std::find(_passes.begin(), _passes.end(), pass) != _passes.end()) return;
  _passes.push_back(pass);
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
  if (r->_drawIndex < _renderers.size() && _renderers[r->_drawIndex] == r) return;
  r->_drawIndex = _renderers.size();
  _renderers.push_back(r);
}

void RenderSystem::RemoveRenderer(Renderer* r) {
  size_t i = r->_drawIndex;
  if (i >= _renderers.size() || _renderers[i] != r) return;
  _renderers[i] = _renderers.back();
  _renderers[i]->_drawIndex = i;
  _renderers.pop_back();
}

void RenderSystem::OnStage(FrameStage stage) {
  if (stage == FrameStage::Render) Draw();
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

void RenderSystem::CollectItems(const Camera& camera) {
  _opaque.clear();
  _transparent.clear();
  const glm::vec3 camPos = camera.GetTransform().Position();
  const glm::vec3 camFwd = camera.GetTransform().Forward();
  for (Renderer* r : _renderers) {
    if (!r->IsActiveAndEnabled()) continue;
    const Mesh* mesh = r->_mesh.Get();
    if (!mesh || mesh->Data().indices.empty() || r->_materials.empty()) continue;
    const glm::mat4& model = r->GetTransform().LocalToWorldMatrix();
    auto weights = r->DrawWeights();
    const auto& subs = mesh->Data().submeshes;
    for (size_t s = 0; s < subs.size(); ++s) {
      const Material* m = r->_materials[std::min(s, r->_materials.size() - 1)].Get();
      if (!m) continue;
      DrawItem item;
      item.mesh = mesh;
      item.submesh = static_cast<int>(s);
      item.material = m;
      item.model = model;
      for (size_t w = 0; w < item.blendWeights.size() && w < weights.size(); ++w)
        item.blendWeights[w] = weights[w];
      item.textureOffset = r->_textureOffset;
      item.viewDepth = glm::dot(glm::vec3(model[3]) - camPos, camFwd);
      (m->Transparent() ? _transparent : _opaque).push_back(item);
    }
  }
  std::sort(_transparent.begin(), _transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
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
  } else {
    BuildFrame(*camera);
    CollectItems(*camera);
  }
  _backend->BeginFrame(_frame);
  _backend->DrawMeshes(_opaque, false);
  _backend->DrawMeshes(_transparent, true);
  for (RenderPass* p : _passes) p->Draw(_frame, *_backend);
  _backend->EndFrame();
}

}  // namespace engine
