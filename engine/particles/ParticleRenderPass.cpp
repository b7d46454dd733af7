/*
 * Gathers the particles of the registered systems into one list, sorts it by depth and draws it as
 * camera-facing quads in batches. Sorting across systems lets overlapping effects blend correctly
 * with each other. Systems are held as raw pointers, so each must be removed before it is
 * destroyed.
 */
#include "engine/particles/ParticleRenderPass.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// Indices are 16-bit and reach 65536 vertices, which at four per quad makes 16384 quads.
constexpr size_t kQuadsPerDraw = 65536 / 4;
}

ParticleRenderPass::ParticleRenderPass(World& world) : WorldSystem(world) {
  _dot._shape = SpriteShape::Circle;
  _dot._size = {32, 32};
  world.System<RenderSystem>().AddPass(this);
}

void ParticleRenderPass::Add(ParticleSystem& p) {
  // A second entry would draw the same particles twice.
  if (std::find(_systems.begin(), _systems.end(), &p) == _systems.end()) _systems.push_back(&p);
}

void ParticleRenderPass::Remove(ParticleSystem& p) {
  std::erase(_systems, &p);
}

void ParticleRenderPass::Draw(const RenderFrame& frame, RenderBackend& backend) {
  // Cleared before the early return, so DrawnParticles gives 0 for an empty frame.
  _quads.clear();
  const glm::mat4 cameraToWorld = glm::inverse(frame.view);
  const glm::vec3 right(cameraToWorld[0]), up(cameraToWorld[1]);
  const glm::vec3 eye(cameraToWorld[3]);
  const glm::vec3 forward(cameraToWorld[2]);  // left-handed: the camera looks down +z
  for (ParticleSystem* s : _systems) {
    if (!s->IsActiveAndEnabled()) continue;
    for (const Particle& p : s->Particles()) {
      if (p.size <= 0 || p.color.a <= 0) continue;
      // Depth is measured along the view direction, not as straight distance: a particle 10 ahead
      // and 3 aside has depth 10.
      _quads.push_back({glm::dot(p.position - eye, forward), p.position, p.size, p.color});
    }
  }
  if (_quads.empty()) return;
  std::sort(_quads.begin(), _quads.end(),
            [](const Quad& a, const Quad& b) { return a.depth > b.depth; });
  const TextureHandle dot = backend.SpriteTexture(&_dot);
  for (size_t first = 0; first < _quads.size(); first += kQuadsPerDraw) {
    _vertices.clear();
    _indices.clear();
    const size_t last = std::min(_quads.size(), first + kQuadsPerDraw);
    for (size_t q = first; q < last; ++q) {
      const Quad& quad = _quads[q];
      const glm::vec3 r = right * (quad.size * 0.5f), u = up * (quad.size * 0.5f);
      // Restarts at 0 in each batch; the last quad of a full one starts at 65532, so its highest
      // index, 65535, still fits.
      const auto base = static_cast<uint16_t>(_vertices.size());
      _vertices.push_back({quad.position - r - u, {0, 0}, quad.color});
      _vertices.push_back({quad.position - r + u, {0, 1}, quad.color});
      _vertices.push_back({quad.position + r + u, {1, 1}, quad.color});
      _vertices.push_back({quad.position + r - u, {1, 0}, quad.color});
      for (uint16_t k : {0, 1, 2, 0, 2, 3}) _indices.push_back(static_cast<uint16_t>(base + k));
    }
    backend.DrawSceneTriangles(_vertices, _indices, dot);
  }
}

}  // namespace engine
