#pragma once
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPass.h"

namespace engine {

class TextLabel3D;
class TextTextureCache;

// Draws 3D text labels as flat quads in their objects' planes (read from the object's -Z
// side), so a number printed on a node or the belt sits on it and turns with it, the way
// a painted label would. Text comes from the world's text cache.
class TextLabel3DRenderPass final : public WorldSystem, public RenderPass {
 public:
  // Glyphs are made at this size and scaled to the label's world size.
  static constexpr int PixelSize = 64;

  explicit TextLabel3DRenderPass(World& world);

  void Add(TextLabel3D& label);
  void Remove(TextLabel3D& label);
  void Draw(const RenderFrame& frame, RenderBackend& backend) override;

  int DrawnLabels() const { return _drawn; }

 private:
  struct Sorted {
    float depth;
    TextLabel3D* label;
  };
  std::vector<TextLabel3D*> _labels;
  std::vector<Sorted> _sorted;
  std::vector<SceneVertex> _vertices;
  std::vector<uint16_t> _indices;
  int _drawn = 0;
  TextTextureCache& _text;
};

}  // namespace engine
