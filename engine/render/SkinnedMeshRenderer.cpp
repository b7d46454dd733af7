/*
 * Stores blend-shape weights on the 0..100 scale and converts the drawn ones to 0..1.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SkinnedMeshRenderer)

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _weights.size()) return 0;
  return _weights[index];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  // The upper bound limits how far one call can grow the list.
  if (index < 0 || index > 1024) return;
  if (static_cast<size_t>(index) >= _weights.size()) _weights.resize(index + 1, 0.0f);
  _weights[index] = std::clamp(weight, 0.0f, 100.0f);
}

int SkinnedMeshRenderer::BlendShapeCount() const {
  const Mesh* m = SharedMesh().Get();
  return m ? static_cast<int>(m->Data().blendShapes.size()) : 0;
}

std::span<const float> SkinnedMeshRenderer::DrawWeights() const {
  // Missing weights read as 0, so the span has a fixed length; 50 becomes 0.5. The next call
  // overwrites the same array.
  for (int i = 0; i < MaxDrawnBlendShapes; ++i)
    _drawWeights[i] = std::clamp(GetBlendShapeWeight(i), 0.0f, 100.0f) / 100.0f;
  return _drawWeights;
}

}  // namespace engine
