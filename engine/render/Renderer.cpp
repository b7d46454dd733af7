/*
 * Keeps a renderer in its world's RenderSystem list just while it is enabled, and lets the first
 * material be replaced without touching the others.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::SetSharedMaterial(AssetRef<Material> m) {
  if (_materials.empty()) {
    _materials.push_back(std::move(m));
  } else {
    _materials[0] = std::move(m);
  }
}

void Renderer::OnEnable() {
  GetWorld().System<RenderSystem>().AddRenderer(this);
}
void Renderer::OnDisable() {
  GetWorld().System<RenderSystem>().RemoveRenderer(this);
}

}  // namespace engine
