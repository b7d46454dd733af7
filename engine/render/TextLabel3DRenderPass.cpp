#include "engine/render/TextLabel3DRenderPass.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextTextureCache.h"

namespace engine {

TextLabel3DRenderPass::TextLabel3DRenderPass(World& world)
    : WorldSystem(world), _text(world.System<TextTextureCache>()) {
  world.System<RenderSystem>().AddPass(this);
}

void TextLabel3DRenderPass::Add(TextLabel3D& label) {
  if (std::find(_labels.begin(), _labels.end(), &label) == _labels.end()) _labels.push_back(&label);
}

void TextLabel3DRenderPass::Remove(TextLabel3D& label) {
  std::erase(_labels, &label);
}

void TextLabel3DRenderPass::Draw(const RenderFrame& frame, RenderBackend& backend) {
  _drawn = 0;
  auto& cache = _text;
  TextRasterizer* text = cache.Rasterizer();
  if (!text) return;
  const glm::mat4 cameraToWorld = glm::inverse(frame.view);
  const glm::vec3 eye(cameraToWorld[3]), forward(cameraToWorld[2]);
  _sorted.clear();
  for (TextLabel3D* l : _labels) {
    if (!l->IsActiveAndEnabled() || l->Text().empty() || l->Size() <= 0) continue;
    _sorted.push_back({glm::dot(l->GetTransform().Position() - eye, forward), l});
  }
  std::sort(_sorted.begin(), _sorted.end(),
            [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
  const float lineHeight = static_cast<float>(std::max(text->LineHeight(PixelSize), 1));
  for (const Sorted& s : _sorted) {
    const TextLabel3D& l = *s.label;
    const float align = static_cast<float>(l.GetAlignment()) * 0.5f;
    const TextTextureCache::Block* block = cache.Get(backend, l.Text(), PixelSize, 0, align);
    if (!block) continue;
    // Size is the height of one line in world units.
    const float unit = l.Size() / lineHeight;
    const float w = block->size.x * unit, h = block->size.y * unit;
    const float x0 = -w * align, y0 = -h * 0.5f;
    const glm::mat4& m = l.GetTransform().LocalToWorldMatrix();
    auto corner = [&](float x, float y, glm::vec2 uv) {
      _vertices.push_back({glm::vec3(m * glm::vec4(x, y, 0, 1)), uv, l.GetColor()});
    };
    _vertices.clear();
    _indices.clear();
    corner(x0, y0, {0, 0});
    corner(x0, y0 + h, {0, 1});
    corner(x0 + w, y0 + h, {1, 1});
    corner(x0 + w, y0, {1, 0});
    _indices.assign({0, 1, 2, 0, 2, 3});
    backend.DrawSceneTriangles(_vertices, _indices, block->texture);
    ++_drawn;
  }
}

}  // namespace engine
