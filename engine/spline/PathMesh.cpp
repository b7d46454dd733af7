/*
 * Holds the clip end within 0..1 and has the band rebuilt when it is set or read.
 */
#include "engine/spline/PathMesh.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PathMesh)

void PathMesh::Visit(Fields& f) {
  VisitBand(f);
  f("_clipTo", _clipTo);
  if (f.IsReading()) SetClipTo(_clipTo);
}

// Clamped here because a closed spline would wrap 1.2 round to 0.2.
void PathMesh::SetClipTo(double percent) {
  _clipTo = percent < 0 ? 0 : (percent > 1 ? 1 : percent);
  Invalidate();
}

}  // namespace engine
