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
class TextTextureCache;

// Draws the canvases over the scene: images (plain colour, sprite, nine-sliced, filled),
// text through the world's text cache, group opacity, masks into the stencil and cut-outs
// outside them. Made with the first canvas; joins the render system by itself.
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
  void Use(RenderBackend& backend, TextureHandle texture, const ScreenDrawState& state);
  void Flush(RenderBackend& backend);

  std::vector<UIDrawItem> _items;
  std::vector<ScreenVertex> _vertices;
  std::vector<uint16_t> _indices;
  TextureHandle _texture = 0;
  ScreenDrawState _state;
  int _drawCalls = 0;
  TextTextureCache& _text;
};

}  // namespace engine
