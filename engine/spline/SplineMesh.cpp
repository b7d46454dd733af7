/*
 * Visits the texture offset with the band settings; changing it needs no mesh rebuild.
 */
#include "engine/spline/SplineMesh.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SplineMesh)

void SplineMesh::Visit(Fields& f) {
  VisitBand(f);
  f("_textureOffset", _textureOffset);
}

}  // namespace engine
