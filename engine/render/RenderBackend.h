#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Sprite;

// A corner of a screen-space triangle: pixels from the bottom left, texture coordinates
// with v up, and a linear colour that multiplies the texture (opacity goes in alpha).
// Corners marked `atlas` sample the draw's glyph atlas page instead of its texture, so
// sprites and text share one draw.
struct ScreenVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  Color color = Color::White();
  float atlas = 0;
};

// A corner of a triangle in the scene (particles, 3D labels): world position, texture
// coordinates with v up, and a linear colour that multiplies the texture.
struct SceneVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  Color color = Color::White();
};

// Textures made by back ends; 0 is plain white.
using TextureHandle = uint32_t;

// How screen triangles use the stencil: masks write it, masked content draws inside or,
// for a cut-out, outside what the mask wrote.
enum class StencilMode { None, WriteMask, InsideMask, OutsideMask };

struct ScreenDrawState {
  StencilMode stencil = StencilMode::None;
  uint8_t stencilRef = 1;
  bool colorWrite = true;   // off for masks that only shape, not show
  TextureHandle atlas = 0;  // what corners marked `atlas` sample
  // Every corner is plain colour: the back end may skip both samples, which every covered
  // pixel would pay for (a dimmed screen covers them all).
  bool plain = false;
};

// Where frames are drawn: nowhere (headless), or a GPU. The render system calls
// BeginFrame, DrawMeshes (opaque items, then transparent ones far to near), any passes
// added to it (which may draw screen triangles on top), then EndFrame.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void BeginFrame(const RenderFrame& frame) = 0;
  virtual void DrawMeshes(std::span<const DrawItem> items, bool transparent) = 0;
  virtual void EndFrame() = 0;
  // The last frame's pixels, top row first. False when the back end keeps no pixels.
  virtual bool ReadPixels(Bitmap& out) { return false; }

  // Screen-space drawing for passes (UI images, text, masks), over the scene.
  virtual TextureHandle CreateTexture(const Bitmap& image) { return 0; }
  virtual void UpdateTexture(TextureHandle texture, const Bitmap& image) {}
  // A texture drawn at the size it was made (glyph atlases): no mipmaps, edges clamped,
  // and its rows [top, bottom) of the same-sized image updated in place.
  virtual TextureHandle CreateAtlasTexture(const Bitmap& image) { return CreateTexture(image); }
  virtual void UpdateTextureRows(TextureHandle texture, const Bitmap& image, int top, int bottom) {
    UpdateTexture(texture, image);
  }
  virtual void DestroyTexture(TextureHandle texture) {}
  // The texture of a sprite recipe, made on first use and kept.
  virtual TextureHandle SpriteTexture(const Sprite* sprite) { return 0; }
  // The one linear colour every texel of a sliced sprite's centre holds, as far out as its
  // filtering reaches; none when they differ. Such a centre may be drawn as plain colour.
  virtual std::optional<Color> SlicedCentreColor(const Sprite* sprite) { return std::nullopt; }
  // Blended triangles in the scene, seen through the frame's camera and bent with the
  // world; they test depth but do not write it, so the caller sorts them far to near.
  virtual void DrawSceneTriangles(std::span<const SceneVertex> vertices,
                                  std::span<const uint16_t> indices, TextureHandle texture) {}
  virtual void ClearStencil() {}
  virtual void DrawScreenTriangles(std::span<const ScreenVertex> vertices,
                                   std::span<const uint16_t> indices, TextureHandle texture,
                                   const ScreenDrawState& state) {}
};

}  // namespace engine
