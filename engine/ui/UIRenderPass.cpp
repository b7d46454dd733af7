#include "engine/ui/UIRenderPass.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"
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

// Screen pixels past which a plain graphic draws apart from textured ones: a draw call is
// cheaper than sampling that many pixels for nothing.
constexpr float kBroadPixels = 256.0f * 256.0f;

// The atlas and the plain flag are left out because they build up over a batch and are handled in
// Use and Flush.
bool SameState(const ScreenDrawState& a, const ScreenDrawState& b) {
  return a.stencil == b.stencil && a.stencilRef == b.stencilRef && a.colorWrite == b.colorWrite;
}

// The shipped graphic types by name (cheap), anything derived from them by cast.
void Classify(const Graphic& g, const TextLabel*& text, const Image*& image) {
  // The caller passes both pointers as null, since the quick branches write just one. A graphic of
  // neither kind leaves both null and adds no geometry.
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

UIRenderPass::UIRenderPass(World& world) : WorldSystem(world), _text(world.System<TextSystem>()) {
  world.System<RenderSystem>().AddPass(this);
}

void UIRenderPass::Use(RenderBackend& backend, const ScreenDrawState& state, TextureHandle texture,
                       TextureHandle atlas, bool plain) {
  // An empty slot on either side fits, which lets text join a sprite's batch. A slot that is set
  // but holds 0 means the batch has settled on no sprite, so a real texture does not fit.
  const bool textureFits = !texture || !_textureSet || texture == _texture;
  const bool atlasFits = !atlas || !_state.atlas || atlas == _state.atlas;
  // Size is tested before appending: a batch of 65471 vertices passes, and a sliced image's 36
  // more make 65507, still within 16-bit indices.
  if (!SameState(state, _state) || !textureFits || !atlasFits ||
      _vertices.size() > kMaxBatchVertices || (!plain && _broadPlain)) {
    Flush(backend);
  }
  _plainOnly = _plainOnly && plain;
  // The assignment below overwrites the atlas with the incoming state's, so the batch's own is
  // kept aside; after a flush it is 0.
  const TextureHandle keep = _state.atlas;
  _state = state;
  _state.atlas = atlas ? atlas : keep;
  // A graphic without a sprite must not erase the one the batch already holds.
  if (texture || !_textureSet) _texture = texture;
  _textureSet = _textureSet || texture;
}

void UIRenderPass::UsePlain(RenderBackend& backend, const ScreenDrawState& state, bool broad) {
  // A change of state flushes here rather than in Use, so the atlas tests below see the new, empty
  // batch.
  if (!SameState(state, _state) || (broad && !_plainOnly)) Flush(backend);
  // Set after the flush, which would clear it.
  _broadPlain = _broadPlain || broad;
  // On an atlas page's white corner, plain colour joins any batch.
  if (!_state.atlas && _text.Atlas().PageCount() > 0) {
    Use(backend, state, 0, _text.Texture(backend, 0), true);
    return;
  }
  if (!_state.atlas) {
    // No text yet: plain colour needs a batch without a sprite texture.
    if (_textureSet && _texture) Flush(backend);
    // Takes the texture slot while _texture is 0, so a sprite that follows starts its own batch.
    _textureSet = true;
  }
  Use(backend, state, 0, 0, true);
}

// Call after the shape's vertices are appended: it replaces the texture coordinates from
// `firstVertex` on, so each corner samples the same white point and just the vertex colour shows.
void UIRenderPass::Whiten(size_t firstVertex) {
  if (!_state.atlas) return;
  const glm::vec2 white = _text.Atlas().WhiteUV();
  for (size_t i = firstVertex; i < _vertices.size(); ++i) {
    _vertices[i].uv = white;
    _vertices[i].atlas = 1;
  }
}

void UIRenderPass::Flush(RenderBackend& backend) {
  // An empty batch costs no draw call but is still reset, so callers need not check first.
  if (!_indices.empty()) {
    _state.plain = _plainOnly;
    backend.DrawScreenTriangles(_vertices, _indices, _texture, _state);
    ++_drawCalls;
  }
  _vertices.clear();
  _indices.clear();
  _texture = 0;
  _textureSet = false;
  _state.atlas = 0;
  _plainOnly = true;
  _broadPlain = false;
}

std::optional<size_t> UIRenderPass::CoverIndex(const RenderFrame& frame) const {
  for (size_t i = _items.size(); i-- > 0;) {
    const UIDrawItem& item = _items[i];
    if (item.kind != UIDrawKind::Graphic || item.stencilDepth > 0 || item.color.a < 1) continue;
    // Plain images only: a cut-out has a hole, a sprite or text its own coverage.
    if (item.graphic->TypeName() != Image::StaticTypeName) continue;
    const auto* image = static_cast<const Image*>(item.graphic);
    if (image->GetSprite().Get() || image->Type() == ImageType::Filled) continue;
    const RectTransform* rt = RectTransform::Of(image->GetObject());
    if (!rt) continue;
    const auto c = rt->WorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const glm::vec3& p : c) {
      lo = glm::min(lo, glm::vec2(p));
      hi = glm::max(hi, glm::vec2(p));
    }
    // Unturned: every corner on the box's edges, in both directions.
    bool square = true;
    for (const glm::vec3& p : c)
      square = square && (p.x == lo.x || p.x == hi.x) && (p.y == lo.y || p.y == hi.y);
    if (square && lo.x <= 0 && lo.y <= 0 && hi.x >= static_cast<float>(frame.width) &&
        hi.y >= static_cast<float>(frame.height))
      return i;
  }
  return std::nullopt;
}

bool UIRenderPass::CoversScreen(const RenderFrame& frame) {
  GetWorld().System<CanvasSystem>().BuildDrawList(_items);
  _listMade = true;
  const std::optional<size_t> cover = CoverIndex(frame);
  _cover = cover.value_or(0);
  return cover.has_value();
}

void UIRenderPass::Draw(const RenderFrame& frame, RenderBackend& backend) {
  _drawCalls = 0;
  if (!_listMade) {
    GetWorld().System<CanvasSystem>().BuildDrawList(_items);
    _cover = CoverIndex(frame).value_or(0);
  }
  _listMade = false;
  _vertices.clear();
  _indices.clear();
  _texture = 0;
  _textureSet = false;
  _state = {};
  for (size_t i = _cover; i < _items.size(); ++i) {
    const UIDrawItem& item = _items[i];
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
  const TextureHandle texture = sprite ? backend.SpriteTexture(sprite) : 0;
  const glm::mat4& place = image.GetTransform().LocalToWorldMatrix();
  const UIRect r = rt->Rect();
  if (texture) {
    Use(backend, state, texture, 0);
  } else {
    const float pixels =
        r.width * r.height * glm::length(glm::vec3(place[0])) * glm::length(glm::vec3(place[1]));
    UsePlain(backend, state, pixels > kBroadPixels);
  }
  const size_t first = _vertices.size();
  UIMeshBuilder b(_vertices, _indices);
  b.SetPlacement(place);
  b.SetColor(color);
  const std::optional<Color> centre =
      texture && image.Type() != ImageType::Filled && image.DrawsSliced()
          ? backend.SlicedCentreColor(sprite)
          : std::nullopt;
  if (centre) {
    // A centre of one colour (a panel's body) draws as plain colour: on a broad panel it is
    // most of the pixels, and a plain pixel costs a fraction of a sampled one.
    b.Sliced(r, sprite->_border, glm::vec2(sprite->_size), UIMeshBuilder::SlicePart::Border);
    const Color tinted{color.r * centre->r, color.g * centre->g, color.b * centre->b,
                       color.a * centre->a};
    AddSlicedCentre(r, *sprite, place, tinted, backend, state);
    return;
  }
  if (image.Type() == ImageType::Filled) {
    b.Filled(r, image.GetFillMethod(), image.FillAmount(), image.FillReversed());
  } else if (image.DrawsSliced()) {
    b.Sliced(r, sprite->_border, glm::vec2(sprite->_size));
  } else {
    b.Quad(r);
  }
  if (!texture) Whiten(first);
}

void UIRenderPass::AddSlicedCentre(const UIRect& r, const Sprite& sprite, const glm::mat4& place,
                                   const Color& color, RenderBackend& backend,
                                   const ScreenDrawState& state) {
  if (color.a <= 0) return;
  const glm::vec4 border = sprite._border;
  const float pixels = std::max(r.width - border.x - border.z, 0.0f) *
                       std::max(r.height - border.y - border.w, 0.0f) *
                       glm::length(glm::vec3(place[0])) * glm::length(glm::vec3(place[1]));
  UsePlain(backend, state, pixels > kBroadPixels);
  const size_t first = _vertices.size();
  UIMeshBuilder b(_vertices, _indices);
  b.SetPlacement(place);
  b.SetColor(color);
  b.Sliced(r, border, glm::vec2(sprite._size), UIMeshBuilder::SlicePart::Centre);
  Whiten(first);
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
  const TextBlock& block = LayOutLabel(_text, label, r.width, r.height, scale, align.x);
  if (block.glyphs.empty()) return;
  const glm::vec2 size = glm::vec2(block.size) / scale;
  glm::vec2 origin(r.x + (r.width - size.x) * align.x,
                   r.y + r.height - size.y - (r.height - size.y) * align.y);
  glm::mat4 place = m;
  // Unrotated text lands on whole pixels, so each glyph pixel is one screen pixel.
  if (m[0][1] == 0 && m[1][0] == 0) {
    glm::vec4 screen = m * glm::vec4(origin, 0, 1);
    place[3].x += std::round(screen.x) - screen.x;
    place[3].y += std::round(screen.y) - screen.y;
  }
  Color outline = label.OutlineColor(), shadow = label.ShadowColor();
  outline.a *= color.a;
  shadow.a *= color.a;
  const glm::vec2 top(origin.x, origin.y + size.y);
  UIMeshBuilder b(_vertices, _indices);
  b.SetPlacement(place);
  for (const PlacedGlyph& g : block.glyphs) {
    Use(backend, state, 0, _text.Texture(backend, g.page));
    const size_t first = _vertices.size();
    glm::vec2 at = top;
    switch (g.layer) {
      case TextLayer::Shadow:
        b.SetColor(shadow);
        at += label.ShadowOffset();
        break;
      case TextLayer::Outline:
        b.SetColor(outline);
        break;
      case TextLayer::Fill:
        b.SetColor(color);
        break;
    }
    b.Quad({at.x + g.min.x / scale, at.y - g.max.y / scale, (g.max.x - g.min.x) / scale,
            (g.max.y - g.min.y) / scale},
           g.uvMin, g.uvMax);
    for (size_t i = first; i < _vertices.size(); ++i) _vertices[i].atlas = 1;
  }
}

}  // namespace engine
