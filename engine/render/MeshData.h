#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0, 1, 0};
  glm::vec2 uv{0.0f};
};

// A morph target: per-vertex offsets reached at weight 100.
struct BlendShape {
  std::string name;
  std::vector<glm::vec3> deltaPositions;
  std::vector<glm::vec3> deltaNormals;
};

// A range of the index list drawn with one material.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// Clear() keeps the capacity, so rebuilding a mesh of the same size allocates nothing.
// Triangles (three indices each, outward faces wound so that the cross product of their
// edges points along the normal), in submeshes, with optional blend shapes.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<SubMesh> submeshes;
  std::vector<BlendShape> blendShapes;

  size_t VertexCount() const { return vertices.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
  glm::vec3 BoundsMin() const;
  glm::vec3 BoundsMax() const;
  void Clear();
};

}  // namespace engine
