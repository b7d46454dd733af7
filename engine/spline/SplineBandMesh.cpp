/*
 * Connects the cached band to a renderer on the same object. Setters and reading mark the band
 * dirty, Mesh rebuilds it on demand, and LateUpdate copies it into the drawn mesh when the band's
 * version has moved.
 */
#include "engine/spline/SplineBandMesh.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

void SplineBandMesh::VisitBand(Fields& f) {
  f("_spline", _spline);
  f("_width", _width);
  f("_segments", _segments, Range{1, 4096});
  f("_uvScale", _uvScale);
  if (f.IsReading()) _band.Invalidate();
}

// Two splines can have equal revision numbers, so the band can't notice the swap by itself.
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

void SplineBandMesh::LateUpdate() {
  auto* renderer = GetObject().GetComponent<Renderer>();
  if (!renderer) return;
  // Has to come before the version checks, since this call may rebuild the band and raise its
  // version.
  const MeshData& band = Mesh();
  if (!_drawn) {
    _drawn = std::make_shared<engine::Mesh>();
    // Any value other than the current version forces the first copy; at version 0 the unsigned
    // subtraction wraps and still differs.
    _drawnVersion = _band.Version() - 1;
  }
  if (_drawnVersion != _band.Version()) {
    _drawn->CopyData(band);
    _drawnVersion = _band.Version();
  }
  if (renderer->SharedMesh().Get() != _drawn.get())
    renderer->SetSharedMesh(AssetRef<engine::Mesh>(_drawn));
  renderer->SetTextureOffset(DrawTextureOffset());
}

}  // namespace engine
