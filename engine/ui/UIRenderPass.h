#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/UIDrawItem.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Image;
class Sprite;
class TextLabel;
class TextSystem;

// Draws the canvases over the scene: images (plain colour, sprite, nine-sliced, filled),
// text as glyph quads on the world's atlas, group opacity, masks into the stencil and
// cut-outs outside them. Text samples the atlas beside the sprite's texture and plain
// colour comes from the atlas's white corner, so a panel's sprite, quads and text share
// one draw. Made with the first canvas; joins the render system by itself.
class UIRenderPass final : public WorldSystem, public RenderPass {
 public:
  explicit UIRenderPass(World& world);

  int Order() const override { return OverlayOrder; }
  // An opaque plain image over the whole screen (a loading screen's backdrop) hides the
  // scene and every graphic before it: the frame starts drawing there.
  bool CoversScreen(const RenderFrame& frame) override;
  void Draw(const RenderFrame& frame, RenderBackend& backend) override;

  // Draw calls the last frame made, for tests and the benchmark.
  int DrawCalls() const { return _drawCalls; }

 private:
  // A sliced image's centre of one colour, as plain colour.
  void AddSlicedCentre(const UIRect& r, const Sprite& sprite, const glm::mat4& place,
                       const Color& color, RenderBackend& backend, const ScreenDrawState& state);
  void AddImage(const Image& image, const Color& color, RenderBackend& backend,
                const ScreenDrawState& state);
  void AddText(const TextLabel& label, const Color& color, RenderBackend& backend,
               const ScreenDrawState& state);
  // Joins the current batch, or draws it and starts another, for a graphic drawn with
  // `state` from a sprite `texture` and/or an `atlas` page (0: neither). A batch holds one
  // of each. `plain`: the graphic is plain colour whatever it samples.
  void Use(RenderBackend& backend, const ScreenDrawState& state, TextureHandle texture,
           TextureHandle atlas, bool plain = false);
  // The same for plain colour: from an atlas page's white corner where there is one.
  // A `broad` graphic (a dimmed screen) keeps its batch plain: every pixel it covers would
  // pay for the samples of anything textured beside it.
  void UsePlain(RenderBackend& backend, const ScreenDrawState& state, bool broad);
  void Flush(RenderBackend& backend);
  void Whiten(size_t firstVertex);

  // The last graphic of the draw list that covers the screen, if any. The list is made by
  // CoversScreen, or by Draw when that was not asked this frame.
  std::optional<size_t> CoverIndex(const RenderFrame& frame) const;
  bool _listMade = false;
  size_t _cover = 0;
  std::vector<UIDrawItem> _items;
  std::vector<ScreenVertex> _vertices;
  std::vector<uint16_t> _indices;
  TextureHandle _texture = 0;
  bool _textureSet = false;
  bool _plainOnly = true;    // the batch so far holds only plain colour
  bool _broadPlain = false;  // ...and a broad graphic among it
  ScreenDrawState _state;
  int _drawCalls = 0;
  TextSystem& _text;
};

}  // namespace engine
