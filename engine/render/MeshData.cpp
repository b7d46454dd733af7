/*
 * Finds the corners of the vertices' axis-aligned box, walking the whole list on each call, and
 * empties a mesh for refilling.
 */
#include "engine/render/MeshData.h"

#include <limits>

namespace engine {

glm::vec3 MeshData::BoundsMin() const {
  if (vertices.empty()) return glm::vec3(0.0f);
  glm::vec3 m(std::numeric_limits<float>::max());
  for (const auto& v : vertices) m = glm::min(m, v.position);
  return m;
}

glm::vec3 MeshData::BoundsMax() const {
  if (vertices.empty()) return glm::vec3(0.0f);
  // Not min(), which is the smallest positive float and would be wrong for a mesh with
  // all-negative coordinates.
  glm::vec3 m(std::numeric_limits<float>::lowest());
  for (const auto& v : vertices) m = glm::max(m, v.position);
  return m;
}

void MeshData::Clear() {
  vertices.clear();
  indices.clear();
  submeshes.clear();
  blendShapes.clear();
}

}  // namespace engine
