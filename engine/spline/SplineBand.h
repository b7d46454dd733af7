#pragma once
#include <glm/glm.hpp>

#include "engine/render/MeshData.h"

namespace engine {

class Spline;
class Transform;

// A flat band of the given width along a spline between two percents, in equal-length
// slices, in the owner's local frame. u runs across (0 left, uvScale.x right), v along,
// one unit per `width` of length, times uvScale.y. The mesh is kept and rebuilt only when
// the spline, the band or the owner's placement changed.
class SplineBand {
 public:
  const MeshData& Mesh(const Spline* spline, double fromPercent, double toPercent, float width,
                       int segments, const glm::vec2& uvScale, const Transform& owner);
  void Invalidate() { _dirty = true; }
  // Counts rebuilds, so copies of the mesh know when to refresh.
  uint64_t Version() const { return _version; }

  static void Build(const Spline& spline, double fromPercent, double toPercent, float width,
                    int segments, const glm::vec2& uvScale, const glm::mat4& worldToLocal,
                    MeshData& out);

 private:
  MeshData _mesh;
  int _builtRevision = -1;
  glm::mat4 _builtMatrix{0.0f};
  bool _dirty = true;
  uint64_t _version = 0;
};

}  // namespace engine
