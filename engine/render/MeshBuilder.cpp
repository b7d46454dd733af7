/*
 * Turns a mesh recipe into vertices, indices and submesh ranges. Build empties the output, clamps
 * the recipe's numbers and picks a shape; round shapes become a profile of (radius, height) points
 * that Lathe spins, while boxes and planes are laid out as quads or grids. The helpers append to
 * one MeshData, record the index range they added as a submesh, and let FixWinding settle which
 * way its triangles face.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

using glm::vec2;
using glm::vec3;
constexpr float kPi = glm::pi<float>();

// Quarter (or any) arc of a profile corner, end points included.
void Arc(std::vector<vec2>& p, vec2 centre, float r, float fromDeg, float toDeg, int steps) {
  for (int i = 0; i <= steps; ++i) {
    float a = glm::radians(fromDeg + (toDeg - fromDeg) * i / steps);
    p.push_back(centre + vec2(std::cos(a), std::sin(a)) * r);
  }
}

// Steps along a profile for a coarser copy of a mesh: each level halves them, two at
// least, as it halves the segments around. A profile's arcs are of the outline's own size,
// so both kinds of chord stray from the curve by about as much on screen.
int Steps(int steps, int lodLevel) {
  // With 10 steps, levels 0 to 3 give 10, 5, 2 and 2. A negative level counts as 0.
  return std::max(std::min(steps, 2), steps >> std::max(lodLevel, 0));
}

// A closed rounded-rectangle cross-section, counter-clockwise from the inner bottom.
std::vector<vec2> RoundedSection(float inner, float outer, float bottom, float top, float round,
                                 int lod) {
  // Larger corners would make opposite arcs overlap: a section 0.2 thick and 1 high cuts a
  // rounding of 0.3 down to 0.1.
  round = std::min({round, (outer - inner) * 0.5f, (top - bottom) * 0.5f});
  std::vector<vec2> p;
  const int n = Steps(4, lod);
  Arc(p, {inner + round, bottom + round}, round, 180, 270, n);
  Arc(p, {outer - round, bottom + round}, round, 270, 360, n);
  Arc(p, {outer - round, top - round}, round, 0, 90, n);
  Arc(p, {inner + round, top - round}, round, 90, 180, n);
  // The repeated first point gives Lathe its last band, back to the start, and is how
  // ProfileNormals recognises a loop.
  p.push_back(p.front());
  return p;
}

vec3 Around(vec2 rp, float a) {
  return {rp.x * std::cos(a), rp.y, rp.x * std::sin(a)};
}

// A normal is the direction of travel turned a quarter to the right, where the direction sums the
// unit directions of the segments on both sides. The zero-length segment between the copies of a
// repeated point is left out, so each copy takes just its own side: at a cylinder's bottom corner
// the first copy points down and the second outwards.
void ProfileNormals(std::span<const vec2> p, std::vector<vec2>& n) {
  n.resize(p.size());
  const bool closed = p.size() > 2 && glm::length(p.front() - p.back()) < 1e-6f;
  for (size_t i = 0; i < p.size(); ++i) {
    vec2 t(0.0f);
    bool hasPrev = i > 0 && glm::length(p[i] - p[i - 1]) > 1e-6f;
    bool hasNext = i + 1 < p.size() && glm::length(p[i + 1] - p[i]) > 1e-6f;
    if (closed && (i == 0 || i + 1 == p.size())) {
      // The seam of a closed loop is smooth: use the segments on both sides of it.
      t = glm::normalize(p[1] - p[0]) + glm::normalize(p[p.size() - 1] - p[p.size() - 2]);
    } else {
      if (hasPrev) t += glm::normalize(p[i] - p[i - 1]);
      if (hasNext) t += glm::normalize(p[i + 1] - p[i]);
    }
    // With no usable neighbour, or two directions that cancel out, there is nothing to normalise;
    // going straight up stands in, which gives an outward normal.
    if (glm::length(t) < 1e-6f) t = vec2(0, 1);
    t = glm::normalize(t);
    n[i] = vec2(t.y, -t.x);
  }
}

void AddBox(MeshData& out, vec3 half) {
  SubMesh sub{static_cast<uint32_t>(out.indices.size()), 0};
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      vec3 n(0.0f);
      n[axis] = static_cast<float>(sign);
      vec3 u(0.0f), v(0.0f);
      u[(axis + 1) % 3] = 1;
      v[(axis + 2) % 3] = 1;
      auto base = static_cast<uint32_t>(out.vertices.size());
      for (int k = 0; k < 4; ++k) {
        float su = (k == 1 || k == 2) ? 1.0f : -1.0f, sv = k >= 2 ? 1.0f : -1.0f;
        vec3 p = (n + u * su + v * sv) * half;
        out.vertices.push_back({p, n, {su * 0.5f + 0.5f, sv * 0.5f + 0.5f}});
      }
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
    }
  }
  sub.indexCount = static_cast<uint32_t>(out.indices.size()) - sub.firstIndex;
  out.submeshes.push_back(sub);
  // The corner order is the same for both signs of an axis, so the faces on the negative sides
  // come out reversed and are turned here.
  MeshBuilder::FixWinding(out, sub);
}

// Two triangles per cell of an (n + 1) × (n + 1) vertex grid starting at `base`.
void AddGridIndices(MeshData& out, uint32_t base, int n) {
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      uint32_t a = base + j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
      for (uint32_t k : {a, b, d, a, d, c}) out.indices.push_back(k);
    }
  }
}

// A cube of n×n quads per face, pulled onto a box with rounded edges.
void AddRoundedBox(MeshData& out, vec3 half, float r, int n) {
  // Beyond the smallest half size the inner box would have negative extents, and the clamp to it
  // an upside-down range.
  r = std::clamp(r, 0.0f, std::min({half.x, half.y, half.z}));
  n = std::clamp(n, 1, 64);
  SubMesh sub{static_cast<uint32_t>(out.indices.size()), 0};
  vec3 inner = half - vec3(r);
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      vec3 fn(0.0f);
      fn[axis] = static_cast<float>(sign);
      vec3 u(0.0f), v(0.0f);
      u[(axis + 1) % 3] = 1;
      v[(axis + 2) % 3] = 1;
      auto base = static_cast<uint32_t>(out.vertices.size());
      for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
          float su = -1 + 2.0f * i / n, sv = -1 + 2.0f * j / n;
          vec3 cube = (fn + u * su + v * sv) * half;
          // The nearest point of the inner box is the centre of the rounding. With half sizes of 1
          // and r = 0.25, the face point (1, 0.5, 0) has the core (0.75, 0.5, 0) and stays put,
          // while the edge point (1, 1, 0) has the core (0.75, 0.75, 0) and moves in to about
          // (0.93, 0.93, 0).
          vec3 core = glm::clamp(cube, -inner, inner);
          vec3 d = cube - core;
          vec3 nrm = glm::length(d) > 1e-6f ? glm::normalize(d) : fn;
          out.vertices.push_back({core + nrm * r, nrm, {i / float(n), j / float(n)}});
        }
      }
      AddGridIndices(out, base, n);
    }
  }
  sub.indexCount = static_cast<uint32_t>(out.indices.size()) - sub.firstIndex;
  out.submeshes.push_back(sub);
  MeshBuilder::FixWinding(out, sub);
}

void AddPlane(MeshData& out, vec2 size, int n) {
  n = std::clamp(n, 1, 128);
  SubMesh sub{static_cast<uint32_t>(out.indices.size()), 0};
  auto base = static_cast<uint32_t>(out.vertices.size());
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) {
      float u = i / float(n), v = j / float(n);
      out.vertices.push_back({{(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v}});
    }
  }
  AddGridIndices(out, base, n);
  sub.indexCount = static_cast<uint32_t>(out.indices.size()) - sub.firstIndex;
  out.submeshes.push_back(sub);
  // The grid's index order faces down on this plane, so the triangles are turned over to match the
  // upward normals.
  MeshBuilder::FixWinding(out, sub);
}

// The body and the cap become separate submeshes, in that order, so they can take different
// materials. The body's lip at 0.84 H ends inside the cap, which starts at 0.8 H.
void BuildBottle(MeshData& out, float R, float H, int segments, int lod) {
  const float corner = R * 0.3f, bodyTop = H * 0.56f, neckR = R * 0.42f, neckY = H * 0.76f;
  const float lipY = H * 0.84f, capBottom = H * 0.8f, capR = R * 0.52f;
  std::vector<vec2> body;
  body.push_back({0, 0});
  Arc(body, {R - corner, corner}, corner, 270, 360, Steps(6, lod));
  const int wall = Steps(8, lod);
  // The wall is cut into steps so that the squeeze has points to bend. Starting at 1 avoids
  // repeating the arc's last point, which would make a hard edge.
  for (int i = 1; i <= wall; ++i) body.push_back({R, corner + (bodyTop - corner) * i / wall});
  const int shoulder = Steps(10, lod);
  for (int i = 1; i <= shoulder; ++i) {
    float t = i / float(shoulder);
    body.push_back(
        {neckR + (R - neckR) * (0.5f + 0.5f * std::cos(kPi * t)), bodyTop + (neckY - bodyTop) * t});
  }
  body.push_back({neckR, lipY});
  body.push_back({0, lipY});
  // Squeezed: the waist of the body pinches in; the neck and cap stay as they are.
  std::vector<vec2> squeezed = body;
  for (vec2& p : squeezed) {
    float t = std::clamp(p.y / neckY, 0.0f, 1.0f);
    // At y = 0.38 H, t is 0.5 and the radius shrinks to 0.68 of itself; at the base and from neckY
    // up the sine is practically 0.
    p.x *= 1.0f - 0.32f * std::pow(std::sin(kPi * t), 2.0f);
  }
  MeshBuilder::Lathe(out, body, segments, squeezed);

  std::vector<vec2> cap;
  const float capRound = R * 0.14f;
  cap.push_back({0, capBottom});
  cap.push_back({capR, capBottom});
  cap.push_back({capR, capBottom});
  Arc(cap, {capR - capRound, H - capRound}, capRound, 0, 90, Steps(5, lod));
  cap.push_back({0, H});
  // The body has to be spun first: that made the blend shape, so this call adds zero offsets for
  // the cap's vertices.
  MeshBuilder::Lathe(out, cap, segments);
  // The cap does not move with the squeeze.
  auto& shape = out.blendShapes[0];
  shape.deltaPositions.resize(out.vertices.size(), vec3(0.0f));
  shape.deltaNormals.resize(out.vertices.size(), vec3(0.0f));
}

void BuildTrayCell(MeshData& out, vec3 size, float r, int n) {
  vec3 half = size * 0.5f;
  AddRoundedBox(out, half, r, n);
  // Sink the flat part of the top into a soft dish: the cell reads as a place to sit in.
  const float rim = std::max(r, std::min(half.x, half.z) * 0.18f);
  const float depth = std::min(size.y * 0.45f, rim);
  // The offset at a point, from its signed distance d to a rectangle inset by the rim: full depth
  // inside, fading smoothly to 0 at 0.8 of the rim outside. With half.x = 1, rim = 0.2 and z = 0,
  // x up to 0.8 sinks fully, x = 0.88 by half and x = 0.96 not at all.
  auto height = [&](float x, float z) {
    vec2 q = glm::abs(vec2(x, z)) - vec2(half.x - rim, half.z - rim);
    float d = glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
    float t = std::clamp(-d / (rim * 0.8f) + 1.0f, 0.0f, 1.0f);
    return -depth * t * t * (3 - 2 * t);
  };
  for (auto& v : out.vertices) {
    // The sides and the underside fail these tests and stay. The height is compared with that of
    // the centred box, so the lift to y = 0 has to come later.
    if (v.normal.y < 0.999f || v.position.y < half.y - 1e-4f) continue;
    float x = v.position.x, z = v.position.z, e = 1e-3f;
    v.position.y += height(x, z);
    float dx = (height(x + e, z) - height(x - e, z)) / (2 * e);
    float dz = (height(x, z + e) - height(x, z - e)) / (2 * e);
    v.normal = glm::normalize(vec3(-dx, 1, -dz));
  }
  for (auto& v : out.vertices) v.position.y += half.y;  // stand on y = 0
  MeshBuilder::FixWinding(out, out.submeshes.back());
}

}  // namespace

// Lays one ring of vertices per profile point and joins neighbouring rings with bands of quads.
// The profile needs at least one point, and a morph of a different length is ignored.
void MeshBuilder::Lathe(MeshData& out, std::span<const vec2> profile, int segments,
                        std::span<const vec2> morph) {
  segments = std::clamp(segments, 3, 256);
  std::vector<vec2> n, mn;
  ProfileNormals(profile, n);
  const bool hasMorph = morph.size() == profile.size();
  if (hasMorph) ProfileNormals(morph, mn);
  if (hasMorph && out.blendShapes.empty()) out.blendShapes.push_back({"Blend", {}, {}});
  // Offsets are matched to vertices by index, so vertices added earlier are given zeros first, and
  // the loop below adds an offset for each new vertex even without a morph.
  if (!out.blendShapes.empty()) {
    out.blendShapes[0].deltaPositions.resize(out.vertices.size(), vec3(0.0f));
    out.blendShapes[0].deltaNormals.resize(out.vertices.size(), vec3(0.0f));
  }

  // Profile length for the v coordinate.
  std::vector<float> along(profile.size(), 0.0f);
  for (size_t i = 1; i < profile.size(); ++i)
    along[i] = along[i - 1] + glm::length(profile[i] - profile[i - 1]);
  const float total = std::max(along.back(), 1e-6f);

  SubMesh sub{static_cast<uint32_t>(out.indices.size()), 0};
  const auto base = static_cast<uint32_t>(out.vertices.size());
  // The first and last vertex of a ring share a place but not a texture coordinate, u being 0 at
  // one and 1 at the other, so 32 segments need 33 vertices.
  const uint32_t ring = segments + 1;
  for (size_t i = 0; i < profile.size(); ++i) {
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * s / segments;
      vec3 p = Around(profile[i], a);
      vec3 nn = glm::normalize(vec3(n[i].x * std::cos(a), n[i].y, n[i].x * std::sin(a)));
      out.vertices.push_back({p, nn, {s / float(segments), along[i] / total}});
      if (!out.blendShapes.empty()) {
        vec3 dp(0.0f), dn(0.0f);
        if (hasMorph) {
          dp = Around(morph[i], a) - p;
          dn = glm::normalize(vec3(mn[i].x * std::cos(a), mn[i].y, mn[i].x * std::sin(a))) - nn;
        }
        out.blendShapes[0].deltaPositions.push_back(dp);
        out.blendShapes[0].deltaNormals.push_back(dn);
      }
    }
  }
  for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
    if (glm::length(profile[i + 1] - profile[i]) < 1e-6f) continue;  // hard edge, no band
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      uint32_t a = base + i * ring + s, b = a + 1, c = a + ring, d = c + 1;
      for (uint32_t k : {a, c, d, a, d, b}) out.indices.push_back(k);
    }
  }
  sub.indexCount = static_cast<uint32_t>(out.indices.size()) - sub.firstIndex;
  out.submeshes.push_back(sub);
  FixWinding(out, sub);
}

// The cross product of two edges is compared with the sum of the corner normals, and a negative
// result swaps the last two corners. A triangle without area gives 0 and stays as it is. Run it
// again after a change that mirrors or reshapes the vertices.
void MeshBuilder::FixWinding(MeshData& out, const SubMesh& sub) {
  for (uint32_t t = sub.firstIndex; t + 3 <= sub.firstIndex + sub.indexCount; t += 3) {
    const auto& a = out.vertices[out.indices[t]];
    const auto& b = out.vertices[out.indices[t + 1]];
    const auto& c = out.vertices[out.indices[t + 2]];
    vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0)
      std::swap(out.indices[t + 1], out.indices[t + 2]);
  }
}

void MeshBuilder::Build(const Mesh& m, MeshData& out) {
  out.Clear();
  const vec3 s = glm::max(m._size, vec3(1e-4f));
  const int seg = std::clamp(m._segments, 3, 256);
  const int lod = m.LodLevel();
  const float r = std::max(m._radius, 0.0f);
  switch (m._shape) {
    case MeshShape::Custom:
      break;
    case MeshShape::Box:
      AddBox(out, s * 0.5f);
      break;
    case MeshShape::RoundedBox:
      AddRoundedBox(out, s * 0.5f, r, seg);
      break;
    case MeshShape::Cylinder: {
      const float R = s.x * 0.5f;
      const vec2 p[] = {{0, 0}, {R, 0}, {R, 0}, {R, s.y}, {R, s.y}, {0, s.y}};
      Lathe(out, p, seg);
      break;
    }
    case MeshShape::Sphere: {
      std::vector<vec2> p;
      Arc(p, {0, 0}, s.x * 0.5f, -90, 90, std::max(seg / 2, 2));
      Lathe(out, p, seg);
      break;
    }
    case MeshShape::Plane:
      AddPlane(out, {s.x, s.z}, seg);
      break;
    case MeshShape::Bottle:
      BuildBottle(out, s.x * 0.5f, s.y, seg, lod);
      break;
    case MeshShape::TapePiece: {
      // Loose it floats clear of the body; tight it hugs a fully squeezed waist.
      const float R = s.x * 0.5f, loose = R * 1.1f, tight = R * 0.66f;
      auto p = RoundedSection(loose, loose + r, -s.y * 0.5f, s.y * 0.5f, r * 0.45f, lod);
      // Lathe takes q as the morph only if it has as many points as p, so both sections need the
      // same level.
      auto q = RoundedSection(tight, tight + r, -s.y * 0.5f, s.y * 0.5f, r * 0.45f, lod);
      Lathe(out, p, seg, q);
      break;
    }
    case MeshShape::TapeRoll: {
      const float R = s.x * 0.5f;
      // Here the radius is that of the hole, kept to 0.9 R at most so that a ring of material
      // remains.
      auto p = RoundedSection(std::min(r, R * 0.9f), R, -s.y * 0.5f, s.y * 0.5f, s.y * 0.22f, lod);
      Lathe(out, p, seg);
      // Lie on the belt: the roll's axis runs along X, its rim resting on y = 0.
      for (auto& v : out.vertices) {
        // Swapping x and y mirrors the shape, which reverses the winding of its triangles; that is
        // why FixWinding runs once more below.
        v.position = {v.position.y, v.position.x + R, v.position.z};
        v.normal = {v.normal.y, v.normal.x, v.normal.z};
      }
      FixWinding(out, out.submeshes.back());
      break;
    }
    case MeshShape::TrayCell:
      BuildTrayCell(out, s, r, seg);
      break;
    case MeshShape::PlatformDisc: {
      const float R = s.x * 0.5f, b = std::min({r, R * 0.5f, s.y * 0.5f});
      std::vector<vec2> p{{0, 0}};
      Arc(p, {R - b, b}, b, 270, 360, Steps(5, lod));
      Arc(p, {R - b, s.y - b}, b, 0, 90, Steps(5, lod));
      p.push_back({0, s.y});
      Lathe(out, p, seg);
      break;
    }
  }
}

}  // namespace engine
