/*
 * Keeps the registered labels and, on each Draw, sorts the visible ones by depth, lays each out
 * through the text system and gathers their glyph quads into batches for the back end. Flush sends
 * a batch when the atlas page changes, when 16-bit indices are about to run out and at the end of
 * Draw. Draw and ScreenBounds both go through LaidOut, so they agree on scale and on which labels
 * have glyphs. Labels are held as raw pointers, so one must be removed before it is destroyed.
 */
#include "engine/render/TextLabel3DRenderPass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/WorldBend.h"
#include "engine/text/TextSystem.h"

namespace engine {

namespace {

// Leaves room for one more glyph quad in a 16-bit index range.
constexpr size_t kMaxBatchVertices = 65535 - 4;

}  // namespace

TextLabel3DRenderPass::TextLabel3DRenderPass(World& world)
    : WorldSystem(world), _text(world.System<TextSystem>()) {
  world.System<RenderSystem>().AddPass(this);
}

// Adding a label twice changes nothing, so it is drawn once; removing an unknown one is harmless
// too.
void TextLabel3DRenderPass::Add(TextLabel3D& label) {
  if (std::find(_labels.begin(), _labels.end(), &label) == _labels.end()) _labels.push_back(&label);
}

void TextLabel3DRenderPass::Remove(TextLabel3D& label) {
  std::erase(_labels, &label);
}

// Draws with `_texture`, so a caller must flush before it changes that handle. An empty batch
// issues no draw and isn't counted.
void TextLabel3DRenderPass::Flush(RenderBackend& backend) {
  if (!_indices.empty()) {
    backend.DrawSceneTriangles(_vertices, _indices, _texture);
    ++_drawCalls;
  }
  _vertices.clear();
  _indices.clear();
}

// With Size 2 and a line height of 80 pixels, `unit` is 0.025, and an outline 0.05 wide becomes 2
// pixels.
const TextBlock* TextLabel3DRenderPass::LaidOut(const TextLabel3D& l, float& unit) {
  if (l.Text().empty() || l.Size() <= 0) return nullptr;
  const int lineHeight = _text.LineHeight(l.Font(), PixelSize);
  if (lineHeight <= 0) return nullptr;
  // Size is the height of one line in world units.
  unit = l.Size() / static_cast<float>(lineHeight);
  TextStyle style;
  style.font = l.Font();
  style.pixelSize = PixelSize;
  style.outline = static_cast<int>(std::lround(l.OutlineWidth() / unit));
  // The enum values 0, 1 and 2 become 0, 0.5 and 1, the share of the width lying left of the
  // object.
  const float align = static_cast<float>(l.GetAlignment()) * 0.5f;
  const TextBlock& block = _text.Layout(style, l.Text(), 0, align);
  return block.glyphs.empty() ? nullptr : &block;
}

UIRect TextLabel3DRenderPass::ScreenBounds(const TextLabel3D& l, const Camera& camera) {
  float unit = 0;
  const TextBlock* block = LaidOut(l, unit);
  if (!block) return {};
  const float align = static_cast<float>(l.GetAlignment()) * 0.5f;
  const float x0 = -block->size.x * unit * align, top = block->size.y * unit * 0.5f;
  const glm::mat4& m = l.GetTransform().LocalToWorldMatrix();
  const ShaderGlobals& globals = GetWorld().System<ShaderGlobals>();
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const PlacedGlyph& g : block->glyphs) {
    for (glm::vec2 corner : {glm::vec2(g.min.x, g.min.y), glm::vec2(g.max.x, g.max.y),
                             glm::vec2(g.min.x, g.max.y), glm::vec2(g.max.x, g.min.y)}) {
      // Layout y runs down and the label's y runs up, hence the subtraction from `top`.
      const glm::vec3 world(m * glm::vec4(x0 + corner.x * unit, top - corner.y * unit, 0, 1));
      const glm::vec3 screen = camera.WorldToScreenPoint(BentPoint(globals, world));
      // One corner behind the camera empties the whole rectangle, as its projection would be
      // meaningless.
      if (screen.z <= 0) return {};
      lo = glm::min(lo, glm::vec2(screen));
      hi = glm::max(hi, glm::vec2(screen));
    }
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void TextLabel3DRenderPass::Draw(const RenderFrame& frame, RenderBackend& backend) {
  _drawn = 0;
  _drawCalls = 0;
  const glm::mat4 cameraToWorld = glm::inverse(frame.view);
  // The third column of the inverse view is the direction into the scene, so the dot product below
  // grows with distance.
  const glm::vec3 eye(cameraToWorld[3]), forward(cameraToWorld[2]);
  _sorted.clear();
  for (TextLabel3D* l : _labels) {
    if (!l->IsActiveAndEnabled() || l->Text().empty() || l->Size() <= 0) continue;
    _sorted.push_back({glm::dot(l->GetTransform().Position() - eye, forward), l});
  }
  // The back end blends these triangles without writing depth, so nearer labels must come later.
  std::sort(_sorted.begin(), _sorted.end(),
            [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
  _vertices.clear();
  _indices.clear();
  for (const Sorted& s : _sorted) {
    const TextLabel3D& l = *s.label;
    const float align = static_cast<float>(l.GetAlignment()) * 0.5f;
    float unit = 0;
    const TextBlock* laidOut = LaidOut(l, unit);
    if (!laidOut) continue;
    const TextBlock& block = *laidOut;
    ++_drawn;
    // The block's top left, in label units: centred on the object across its height.
    const float x0 = -block.size.x * unit * align, top = block.size.y * unit * 0.5f;
    const glm::mat4& m = l.GetTransform().LocalToWorldMatrix();
    Color outline = l.OutlineColor();
    // Fading the label's colour fades its outline with it.
    outline.a *= l.GetColor().a;
    for (const PlacedGlyph& g : block.glyphs) {
      const TextureHandle texture = _text.Texture(backend, g.page);
      // At 65528 vertices one more quad still fits, ending at index 65531; at 65532 the batch goes
      // out first.
      if (texture != _texture || _vertices.size() > kMaxBatchVertices) Flush(backend);
      _texture = texture;
      const Color c = g.layer == TextLayer::Fill ? l.GetColor() : outline;
      const float left = x0 + g.min.x * unit, right = x0 + g.max.x * unit;
      const float upper = top - g.min.y * unit, lower = top - g.max.y * unit;
      // Taken after the flush, which restarts the vertex count at 0.
      const auto base = static_cast<uint16_t>(_vertices.size());
      auto corner = [&](float x, float y, glm::vec2 uv) {
        _vertices.push_back({glm::vec3(m * glm::vec4(x, y, 0, 1)), uv, c});
      };
      // Texture v runs up, so the lower corners take `uvMin.y`.
      corner(left, lower, g.uvMin);
      corner(left, upper, {g.uvMin.x, g.uvMax.y});
      corner(right, upper, g.uvMax);
      corner(right, lower, {g.uvMax.x, g.uvMin.y});
      for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(static_cast<uint16_t>(base + i));
    }
  }
  Flush(backend);
}

}  // namespace engine
