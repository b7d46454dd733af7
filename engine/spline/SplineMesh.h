#pragma once
#include "engine/core/Component.h"
#include "engine/core/MeshData.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineBand.h"

namespace engine {

// A band extruded along a whole spline (a belt, a road), with a texture offset the
// renderer applies, so scrolling the offset moves the texture along the band.
class SplineMesh final : public Component {
  ENGINE_COMPONENT(SplineMesh)
 public:
  Spline* GetSpline() const { return _spline.Get(); }
  void SetSpline(Spline* spline);
  float Width() const { return _width; }
  void SetWidth(float w);
  int Segments() const { return _segments; }
  void SetSegments(int n);
  glm::vec2 TextureOffset() const { return _textureOffset; }
  void SetTextureOffset(const glm::vec2& offset) { _textureOffset = offset; }

  // Rebuilt on demand when the spline, the band or this object's placement changed.
  const MeshData& Mesh();

  void Visit(Fields& f) override;

 private:
  Ref<Spline> _spline;
  float _width = 1;
  int _segments = 32;
  glm::vec2 _uvScale{1.0f};
  glm::vec2 _textureOffset{0.0f};
  SplineBand _band;
};

}  // namespace engine
