#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Triangle mesh data produced by code (bands along splines, recipes), in the owning
// object's local frame; the renderer uploads it. Triangles are counter-clockwise seen from
// the side the normals point to.
struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  // Keeps the capacity, so rebuilding a mesh of the same size allocates nothing.
  void Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    indices.clear();
  }
  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
