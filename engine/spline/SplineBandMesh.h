#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/MeshData.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineBand.h"

namespace engine {

class Mesh;

// What the belt and the path meshes share: a band of a width along a spline, in
// segments of equal length, kept as mesh data. A renderer on the same object draws it
// with its own materials (the band's mesh replaces the renderer's).
class SplineBandMesh : public Component {
 public:
  Spline* GetSpline() const { return _spline.Get(); }
  void SetSpline(Spline* spline);
  float Width() const { return _width; }
  void SetWidth(float w);
  int Segments() const { return _segments; }
  void SetSegments(int n);

  // Rebuilt on demand when the spline, the band or this object's placement changed.
  const MeshData& Mesh();
  // The mesh asset handed to the renderer; null before the first LateUpdate.
  const std::shared_ptr<engine::Mesh>& DrawnMesh() const { return _drawn; }

 protected:
  void VisitBand(Fields& f);
  // The stretch of the spline drawn, as percents.
  virtual double DrawnTo() const { return 1; }
  // Texture offset given to the renderer, so the band's texture can scroll.
  virtual glm::vec2 DrawTextureOffset() const { return glm::vec2(0.0f); }
  void LateUpdate() override;
  void Invalidate() { _band.Invalidate(); }

 private:
  Ref<Spline> _spline;
  float _width = 1;
  int _segments = 32;
  glm::vec2 _uvScale{1.0f};
  SplineBand _band;
  std::shared_ptr<engine::Mesh> _drawn;
  uint64_t _drawnVersion = 0;
};

}  // namespace engine
