#include "engine/ui/UIRenderPass.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextTextureCache.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/CutoutImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIMeshBuilder.h"

namespace engine {

namespace {

// Leaves room for the largest single graphic (a sliced image's 36 corners, a radial fan).
constexpr size_t kMaxBatchVertices = 65535 - 64;

bool SameState(const ScreenDrawState& a, const ScreenDrawState& b) {
  return a.stencil == b.stencil && a.stencilRef == b.stencilRef && a.colorWrite == b.colorWrite;
}

// The shipped graphic types by name (cheap), anything derived from them by cast.
void Classify(const Graphic& g, const TextLabel*& text, const Image*& image) {
  const std::string_view type = g.TypeName();
  if (type == TextLabel::StaticTypeName) {
    text = static_cast<const TextLabel*>(&g);
  } else if (type == Image::StaticTypeName || type == CutoutImage::StaticTypeName) {
    image = static_cast<const Image*>(&g);
  } else if (!(text = dynamic_cast<const TextLabel*>(&g))) {
    image = dynamic_cast<const Image*>(&g);
  }
}

}  // namespace

UIRenderPass::UIRenderPass(World& world)
    : WorldSystem(world), _text(world.System<TextTextureCache>()) {
  world.System<RenderSystem>().AddPass(this);
}

void UIRenderPass::Use(RenderBackend& backend, TextureHandle texture,
                       const ScreenDrawState& state) {
  if (texture != _texture || !SameState(state, _state) || _vertices.size() > kMaxBatchVertices) {
    Flush(backend);
  }
  _texture = texture;
  _state = state;
}

void UIRenderPass::Flush(RenderBackend& backend) {
  if (!_indices.empty()) {
    backend.DrawScreenTriangles(_vertices, _indices, _texture, _state);
    ++_drawCalls;
  }
  _vertices.clear();
  _indices.clear();
}

void UIRenderPass::Draw(const RenderFrame& frame, RenderBackend& backend) {
  _drawCalls = 0;
  GetWorld().System<CanvasSystem>().BuildDrawList(_items);
  _vertices.clear();
  _indices.clear();
  _texture = 0;
  _state = {};
  for (const UIDrawItem& item : _items) {
    ScreenDrawState state;
    const Graphic* g = item.graphic;
    const TextLabel* text = nullptr;
    const Image* image = nullptr;
    Classify(*g, text, image);
    switch (item.kind) {
      case UIDrawKind::MaskBegin:
        // The shape goes into the stencil one level deeper, shown or not.
        state = {StencilMode::WriteMask, static_cast<uint8_t>(item.stencilDepth + 1),
                 item.colorWrite};
        break;
      case UIDrawKind::MaskEnd:
        // Drawn again at the outer level, so what follows is no longer clipped by it.
        state = {StencilMode::WriteMask, static_cast<uint8_t>(item.stencilDepth), false};
        break;
      case UIDrawKind::Graphic:
        if (item.stencilDepth > 0) {
          state.stencil = item.stencil == StencilComparison::NotEqual ? StencilMode::OutsideMask
                                                                      : StencilMode::InsideMask;
          state.stencilRef = static_cast<uint8_t>(item.stencilDepth);
        }
        break;
    }
    // A mask's shape is written even when it is see-through; a graphic that shows nothing
    // is skipped.
    if (state.stencil != StencilMode::WriteMask && item.color.a <= 0) continue;
    Color color = item.color;
    if (item.kind != UIDrawKind::Graphic) color.a = 1;
    if (image) AddImage(*image, color, backend, state);
    if (text) AddText(*text, color, backend, state);
  }
  Flush(backend);
}

void UIRenderPass::AddImage(const Image& image, const Color& color, RenderBackend& backend,
                            const ScreenDrawState& state) {
  const RectTransform* rt = RectTransform::Of(image.GetObject());
  const Sprite* sprite = image.GetSprite().Get();
  Use(backend, sprite ? backend.SpriteTexture(sprite) : 0, state);
  UIMeshBuilder b(_vertices, _indices);
  b.SetPlacement(image.GetTransform().LocalToWorldMatrix());
  b.SetColor(color);
  const UIRect r = rt->Rect();
  if (image.Type() == ImageType::Filled) {
    b.Filled(r, image.GetFillMethod(), image.FillAmount(), image.FillReversed());
  } else if (image.DrawsSliced()) {
    b.Sliced(r, sprite->_border, glm::vec2(sprite->_size));
  } else {
    b.Quad(r);
  }
}

void UIRenderPass::AddText(const TextLabel& label, const Color& color, RenderBackend& backend,
                           const ScreenDrawState& state) {
  if (label.Text().empty()) return;
  const RectTransform* rt = RectTransform::Of(label.GetObject());
  const glm::mat4& m = label.GetTransform().LocalToWorldMatrix();
  // Glyphs are made at the size they appear on screen, so they stay sharp at any scale.
  const float scale = glm::length(glm::vec3(m[0]));
  if (scale <= 0) return;
  const UIRect r = rt->Rect();
  const glm::vec2 align = AlignmentFactors(label.GetAlignment());
  const int pixelSize = static_cast<int>(std::lround(label.FontSize() * scale));
  const int wrap = label.Wrapping() ? static_cast<int>(std::floor(r.width * scale)) : 0;
  auto& cache = _text;
  const TextTextureCache::Block* block = cache.Get(backend, label.Text(), pixelSize, wrap, align.x);
  if (!block) return;
  const glm::vec2 size = glm::vec2(block->size) / scale;
  glm::vec2 origin(r.x + (r.width - size.x) * align.x,
                   r.y + r.height - size.y - (r.height - size.y) * align.y);
  glm::mat4 place = m;
  // Unrotated text lands on whole pixels, so each glyph pixel is one screen pixel.
  if (m[0][1] == 0 && m[1][0] == 0) {
    glm::vec4 screen = m * glm::vec4(origin, 0, 1);
    place[3].x += std::round(screen.x) - screen.x;
    place[3].y += std::round(screen.y) - screen.y;
  }
  Use(backend, block->texture, state);
  UIMeshBuilder b(_vertices, _indices);
  b.SetPlacement(place);
  b.SetColor(color);
  b.Quad({origin.x, origin.y, size.x, size.y});
}

}  // namespace engine
