#pragma once
#include <array>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A renderer whose mesh morphs by blend-shape weights from 0 (rest) to 100 (the full
// target). Drawing applies the first MaxDrawnBlendShapes of them.
class SkinnedMeshRenderer final : public Renderer {
  ENGINE_COMPONENT(SkinnedMeshRenderer)
 public:
  static constexpr int MaxDrawnBlendShapes = 2;

  // 0 for a shape never set or out of range.
  float GetBlendShapeWeight(int index) const;
  // Clamped to 0..100; negative indices are ignored.
  void SetBlendShapeWeight(int index, float weight);
  int BlendShapeCount() const;

  std::span<const float> DrawWeights() const override;

  void Visit(Fields& f) override {
    Renderer::Visit(f);
    f("_blendShapeWeights", _weights);
  }

 private:
  std::vector<float> _weights;
  mutable std::array<float, MaxDrawnBlendShapes> _drawWeights{};
};

}  // namespace engine
