#pragma once
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Camera;
class TextLabel3D;
class TextSystem;

// Draws 3D text labels as glyph quads in their objects' planes (read from the object's -Z
// side), so a number printed on a node or the belt sits on it and turns with it, the way
// a painted label would. Glyphs come from the world's atlas; labels far to near, and
// neighbours on the same atlas page go out in one draw.
class TextLabel3DRenderPass final : public WorldSystem, public RenderPass {
 public:
  // Glyphs are made at this size and scaled to the label's world size.
  static constexpr int PixelSize = 64;

  explicit TextLabel3DRenderPass(World& world);

  void Add(TextLabel3D& label);
  void Remove(TextLabel3D& label);
  void Draw(const RenderFrame& frame, RenderBackend& backend) override;
  // The screen rectangle the label's glyphs cover as this pass draws them, world bend
  // included (screen pixels, y up); empty when it draws nothing or lies behind the camera.
  UIRect ScreenBounds(const TextLabel3D& label, const Camera& camera);

  int DrawnLabels() const { return _drawn; }
  int DrawCalls() const { return _drawCalls; }

 private:
  struct Sorted {
    float depth;
    TextLabel3D* label;
  };
  void Flush(RenderBackend& backend);
  // The label's glyphs laid out at PixelSize and the world units of one of their pixels;
  // null when it draws nothing.
  const struct TextBlock* LaidOut(const TextLabel3D& label, float& unit);

  std::vector<TextLabel3D*> _labels;
  std::vector<Sorted> _sorted;
  std::vector<SceneVertex> _vertices;
  std::vector<uint16_t> _indices;
  TextureHandle _texture = 0;
  int _drawn = 0, _drawCalls = 0;
  TextSystem& _text;
};

}  // namespace engine
