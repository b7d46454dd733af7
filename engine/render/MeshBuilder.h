#pragma once
#include <span>

#include <glm/glm.hpp>

#include "engine/render/MeshData.h"

namespace engine {

class Mesh;

// The mesh recipes: soft, toy-like shapes built from a few numbers.
class MeshBuilder {
 public:
  static void Build(const Mesh& recipe, MeshData& out);

  // A profile in (radius, height) spun around +Y into a new submesh. Listed so that the
  // outside is on the right of the direction of travel; a repeated point makes a hard edge.
  // `morph`, when given, is a second profile of the same length for blend shape 0.
  static void Lathe(MeshData& out, std::span<const glm::vec2> profile, int segments,
                    std::span<const glm::vec2> morph = {});
  // Orders every triangle of the submesh so its face points along its vertex normals.
  static void FixWinding(MeshData& out, const SubMesh& sub);
};

}  // namespace engine
