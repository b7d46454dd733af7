#include "engine/spline/PathMesh.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/spline/SplineBand.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PathMesh)

void PathMesh::Visit(Fields& f) {
  f("_spline", _spline);
  f("_width", _width);
  f("_segments", _segments);
  f("_uvScale", _uvScale);
  f("_clipTo", _clipTo);
  if (f.IsReading()) _band.Invalidate();
}

void PathMesh::SetSpline(Spline* spline) {
  _spline = spline;
  _band.Invalidate();
}
void PathMesh::SetWidth(float w) {
  _width = w;
  _band.Invalidate();
}
void PathMesh::SetClipTo(double percent) {
  _clipTo = percent < 0 ? 0 : (percent > 1 ? 1 : percent);
  _band.Invalidate();
}

const MeshData& PathMesh::Mesh() {
  return _band.Mesh(_spline.Get(), 0, _clipTo, _width, _segments, _uvScale, GetTransform());
}

}  // namespace engine
