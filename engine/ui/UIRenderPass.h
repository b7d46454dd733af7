#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/UIDrawItem.h"

namespace engine {

class Image;
class TextLabel;
class TextSystem;

// Draws the canvases over the scene: images (plain colour, sprite, nine-sliced, filled),
// text as glyph quads on the world's atlas, group opacity, masks into the stencil and
// cut-outs outside them. Plain-colour images draw from the atlas's white corner, so they
// share a batch with the text around them. Made with the first canvas; joins the render
// system by itself.
class UIRenderPass final : public WorldSystem, public RenderPass {
 public:
  explicit UIRenderPass(World& world);

  int Order() const override { return OverlayOrder; }
  void Draw(const RenderFrame& frame, RenderBackend& backend) override;

  // Draw calls the last frame made, for tests and the benchmark.
  int DrawCalls() const { return _drawCalls; }

 private:
  void AddImage(const Image& image, const Color& color, RenderBackend& backend,
                const ScreenDrawState& state);
  void AddText(const TextLabel& label, const Color& color, RenderBackend& backend,
               const ScreenDrawState& state);
  // Starts a batch, drawing the previous one when the texture or stencil use changes.
  // `atlas` says the texture is an atlas page; a plain-colour graphic (texture 0) then
  // joins the batch, and plain-colour vertices already in it move to the page's white.
  void Use(RenderBackend& backend, TextureHandle texture, const ScreenDrawState& state,
           bool atlas = false);
  void Flush(RenderBackend& backend);
  void Whiten(size_t firstVertex);

  std::vector<UIDrawItem> _items;
  std::vector<ScreenVertex> _vertices;
  std::vector<uint16_t> _indices;
  TextureHandle _texture = 0;
  bool _atlasBatch = false;
  ScreenDrawState _state;
  int _drawCalls = 0;
  TextSystem& _text;
};

}  // namespace engine
