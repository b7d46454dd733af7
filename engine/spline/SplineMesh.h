#pragma once
#include "engine/spline/SplineBandMesh.h"

namespace engine {

// A band extruded along a whole spline (a belt, a road), with a texture offset the
// renderer applies, so scrolling the offset moves the texture along the band.
class SplineMesh final : public SplineBandMesh {
  ENGINE_COMPONENT(SplineMesh)
 public:
  glm::vec2 TextureOffset() const { return _textureOffset; }
  void SetTextureOffset(const glm::vec2& offset) { _textureOffset = offset; }

  void Visit(Fields& f) override;

 protected:
  glm::vec2 DrawTextureOffset() const override { return _textureOffset; }

 private:
  glm::vec2 _textureOffset{0.0f};
};

}  // namespace engine
