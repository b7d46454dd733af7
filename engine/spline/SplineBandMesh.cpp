#include "engine/spline/SplineBandMesh.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace engine {

void SplineBandMesh::VisitBand(Fields& f) {
  f("_spline", _spline);
  f("_width", _width);
  f("_segments", _segments);
  f("_uvScale", _uvScale);
  if (f.IsReading()) _band.Invalidate();
}

void SplineBandMesh::SetSpline(Spline* spline) {
  _spline = spline;
  _band.Invalidate();
}

void SplineBandMesh::SetWidth(float w) {
  _width = w;
  _band.Invalidate();
}

void SplineBandMesh::SetSegments(int n) {
  _segments = n;
  _band.Invalidate();
}

const MeshData& SplineBandMesh::Mesh() {
  return _band.Mesh(_spline.Get(), 0, DrawnTo(), _width, _segments, _uvScale, GetTransform());
}

}  // namespace engine
