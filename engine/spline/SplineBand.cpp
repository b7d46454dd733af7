/*
 * Turns a stretch of spline into a strip of quads in the owner's local frame. Mesh is the cached
 * way in and calls the static Build when the spline's revision or the owner's matrix differs, or
 * when the band is marked dirty. Width, segments, percents, UV scale and the spline's identity are
 * not compared, so a caller that changes one must call Invalidate first.
 */
#include "engine/spline/SplineBand.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Transform.h"
#include "engine/spline/Spline.h"

namespace engine {

const MeshData& SplineBand::Mesh(const Spline* spline, double fromPercent, double toPercent,
                                 float width, int segments, const glm::vec2& uvScale,
                                 const Transform& owner) {
  if (!spline) {
    // Counted only when there was something to clear, so repeated calls without a spline don't
    // make copies refresh.
    if (!_mesh.indices.empty()) ++_version;
    _mesh.Clear();
    _dirty = true;
    return _mesh;
  }
  const glm::mat4& m = owner.LocalToWorldMatrix();
  int rev = spline->Revision();
  if (_dirty || rev != _builtRevision || std::memcmp(&m, &_builtMatrix, sizeof m) != 0) {
    Build(*spline, fromPercent, toPercent, width, segments, uvScale, glm::inverse(m), _mesh);
    _builtRevision = rev;
    _builtMatrix = m;
    _dirty = false;
    ++_version;
  }
  return _mesh;
}

void SplineBand::Build(const Spline& spline, double fromPercent, double toPercent, float width,
                       int segments, const glm::vec2& uvScale, const glm::mat4& worldToLocal,
                       MeshData& out) {
  out.Clear();
  segments = std::max(1, segments);
  float from = spline.PercentToDistance(fromPercent);
  float to = spline.PercentToDistance(toPercent);
  // An empty or reversed stretch leaves the mesh empty.
  if (spline.PointCount() < 2 || to <= from) return;
  const glm::mat3 dirToLocal(worldToLocal);
  const float half = width * 0.5f;
  for (int i = 0; i <= segments; ++i) {
    // Steps evenly in distance, not percent: from 2 to 10 in 4 segments gives 2, 4, 6, 8 and 10.
    float dist = from + (to - from) * static_cast<float>(i) / segments;
    SplineSample s = spline.Evaluate(spline.DistanceToPercent(dist));
    glm::vec3 side = glm::cross(s.up, s.tangent);
    glm::vec3 normal = glm::normalize(dirToLocal * s.up);
    // Uses the distance from the spline's start, so moving either end doesn't slide the texture.
    // At distance 6 with width 2 and scale 1, v is 3.
    float v = (width > 0 ? dist / width : dist) * uvScale.y;
    out.vertices.push_back(
        {glm::vec3(worldToLocal * glm::vec4(s.position - side * half, 1)), normal, {0, v}});
    out.vertices.push_back(
        {glm::vec3(worldToLocal * glm::vec4(s.position + side * half, 1)), normal, {uvScale.x, v}});
    if (i > 0) {
      // Each step adds a left and a right vertex, so the previous pair starts at 2 * (i - 1). For
      // i = 1 the triangles are 0, 2, 1 and 1, 2, 3.
      uint32_t a = static_cast<uint32_t>(2 * (i - 1));
      // Counter-clockwise seen from above (left, right, next left; right, next right, ...).
      out.indices.insert(out.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
  }
  out.submeshes.push_back({0, static_cast<uint32_t>(out.indices.size())});
}

}  // namespace engine
