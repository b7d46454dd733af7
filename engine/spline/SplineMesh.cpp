#include "engine/spline/SplineMesh.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/spline/SplineBand.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SplineMesh)

void SplineMesh::Visit(Fields& f) {
  f("_spline", _spline);
  f("_width", _width);
  f("_segments", _segments);
  f("_uvScale", _uvScale);
  f("_textureOffset", _textureOffset);
  if (f.IsReading()) _band.Invalidate();
}

void SplineMesh::SetSpline(Spline* spline) {
  _spline = spline;
  _band.Invalidate();
}
void SplineMesh::SetWidth(float w) {
  _width = w;
  _band.Invalidate();
}
void SplineMesh::SetSegments(int n) {
  _segments = n;
  _band.Invalidate();
}

const MeshData& SplineMesh::Mesh() {
  return _band.Mesh(_spline.Get(), 0, 1, _width, _segments, _uvScale, GetTransform());
}

}  // namespace engine
