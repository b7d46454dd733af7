#pragma once
#include "engine/core/Component.h"
#include "engine/render/MeshData.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineBand.h"

namespace engine {

// What the belt and the path meshes share: a band of a width along a spline, in
// segments of equal length, kept as mesh data for the renderer.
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

 protected:
  void VisitBand(Fields& f);
  // The stretch of the spline drawn, as percents.
  virtual double DrawnTo() const { return 1; }
  void Invalidate() { _band.Invalidate(); }

 private:
  Ref<Spline> _spline;
  float _width = 1;
  int _segments = 32;
  glm::vec2 _uvScale{1.0f};
  SplineBand _band;
};

}  // namespace engine
