#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/Mesh.h"

using engine::Mesh;
using engine::MeshShape;

namespace {

std::unique_ptr<Mesh> Make(MeshShape shape, glm::vec3 size, float radius, int segments) {
  auto m = std::make_unique<Mesh>();
  m->_shape = shape;
  m->_size = size;
  m->_radius = radius;
  m->_segments = segments;
  m->Rebuild();
  return m;
}

// Every recipe: sound triangles, unit normals facing the way the triangles do, the
// authored footprint, and normals pointing away from the centre on the convex shapes.
TEST(MeshBuilderTest, RecipesBuildSoundGeometryOfTheAuthoredSize) {
  struct Case {
    MeshShape shape;
    glm::vec3 size;
    float radius;
    glm::vec3 min, max;
    bool convex;
  };
  const Case cases[] = {
      {MeshShape::Box, {1, 2, 3}, 0, {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}, true},
      {MeshShape::RoundedBox, {2, 1, 1}, 0.2f, {-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}, true},
      {MeshShape::Cylinder, {1, 2, 1}, 0, {-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}, true},
      {MeshShape::Sphere, {2, 2, 2}, 0, {-1, -1, -1}, {1, 1, 1}, true},
      {MeshShape::Plane, {4, 1, 2}, 0, {-2, 0, -1}, {2, 0, 1}, false},
      {MeshShape::Bottle, {1, 2, 1}, 0, {-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}, false},
      {MeshShape::TapePiece,
       {1, 0.2f, 1},
       0.1f,
       {-0.65f, -0.1f, -0.65f},
       {0.65f, 0.1f, 0.65f},
       false},
      {MeshShape::TapeRoll,
       {0.6f, 0.3f, 0.6f},
       0.1f,
       {-0.15f, 0, -0.3f},
       {0.15f, 0.6f, 0.3f},
       false},
      {MeshShape::TrayCell, {1, 0.3f, 1}, 0.1f, {-0.5f, 0, -0.5f}, {0.5f, 0.3f, 0.5f}, false},
      {MeshShape::PlatformDisc, {4, 0.3f, 4}, 0.1f, {-2, 0, -2}, {2, 0.3f, 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    auto m = Make(c.shape, c.size, c.radius, 24);
    const auto& d = m->Data();
    ASSERT_FALSE(d.indices.empty());
    ASSERT_EQ(d.indices.size() % 3, 0u);
    uint32_t covered = 0;
    for (const auto& s : d.submeshes) covered += s.indexCount;
    EXPECT_EQ(covered, d.indices.size());
    for (uint32_t i : d.indices) ASSERT_LT(i, d.vertices.size());
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(d.BoundsMin()[k], c.min[k], 0.02f) << "axis " << k;
      EXPECT_NEAR(d.BoundsMax()[k], c.max[k], 0.02f) << "axis " << k;
    }
    const glm::vec3 centre = (c.min + c.max) * 0.5f;
    int facingWrong = 0, pointingIn = 0;
    for (size_t t = 0; t < d.indices.size(); t += 3) {
      const auto& a = d.vertices[d.indices[t]];
      const auto& b = d.vertices[d.indices[t + 1]];
      const auto& e = d.vertices[d.indices[t + 2]];
      glm::vec3 face = glm::cross(b.position - a.position, e.position - a.position);
      if (glm::length(face) < 1e-7f) continue;
      if (glm::dot(face, a.normal + b.normal + e.normal) <= 0) ++facingWrong;
    }
    for (const auto& v : d.vertices) {
      ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
      if (c.convex && glm::dot(v.normal, v.position - centre) < -1e-4f) ++pointingIn;
    }
    EXPECT_EQ(facingWrong, 0);
    EXPECT_EQ(pointingIn, 0);
  }
}

float RadiusAt(const engine::MeshData& d, float y, float weight) {
  float r = 0;
  for (size_t i = 0; i < d.vertices.size(); ++i) {
    glm::vec3 p = d.vertices[i].position + d.blendShapes[0].deltaPositions[i] * weight;
    if (std::abs(d.vertices[i].position.y - y) < 0.06f)
      r = std::max(r, glm::length(glm::vec2(p.x, p.z)));
  }
  return r;
}

// Blend shape 0 of the bottle pinches the body and leaves the cap alone; that of a tape
// piece pulls it from clear of the body to inside a full squeeze's waist.
TEST(MeshBuilderTest, SqueezeAndWrapBlendShapes) {
  auto bottle = Make(MeshShape::Bottle, {1, 2, 1}, 0, 32);
  const auto& b = bottle->Data();
  ASSERT_EQ(b.blendShapes.size(), 1u);
  ASSERT_EQ(b.blendShapes[0].deltaPositions.size(), b.vertices.size());
  ASSERT_EQ(b.submeshes.size(), 2u);  // body, cap
  const float rest = RadiusAt(b, 0.6f, 0), half = RadiusAt(b, 0.6f, 0.5f),
              full = RadiusAt(b, 0.6f, 1);
  EXPECT_NEAR(rest, 0.5f, 0.01f);
  EXPECT_LT(half, rest - 0.05f);
  EXPECT_LT(full, half - 0.05f);
  const auto& cap = b.submeshes[1];
  for (uint32_t i = cap.firstIndex; i < cap.firstIndex + cap.indexCount; ++i)
    ASSERT_EQ(b.blendShapes[0].deltaPositions[b.indices[i]], glm::vec3(0.0f));

  auto tape = Make(MeshShape::TapePiece, {1, 0.2f, 1}, 0.08f, 32);
  const auto& t = tape->Data();
  ASSERT_EQ(t.blendShapes.size(), 1u);
  float looseInner = 10, tightInner = 10;
  for (size_t i = 0; i < t.vertices.size(); ++i) {
    glm::vec3 p = t.vertices[i].position, q = p + t.blendShapes[0].deltaPositions[i];
    looseInner = std::min(looseInner, glm::length(glm::vec2(p.x, p.z)));
    tightInner = std::min(tightInner, glm::length(glm::vec2(q.x, q.z)));
  }
  EXPECT_GT(looseInner, 0.5f);  // clear of the unsqueezed body
  EXPECT_LE(tightInner, full + 0.01f);
}

TEST(MeshBuilderTest, RebuildAndSetDataChangeTheVersion) {
  auto m = Make(MeshShape::Box, {1, 1, 1}, 0, 1);
  const auto v = m->Version();
  m->_size = {2, 2, 2};
  m->Rebuild();
  EXPECT_GT(m->Version(), v);
  EXPECT_NEAR(m->Data().BoundsMax().x, 1.0f, 1e-5f);
  m->SetData({});
  EXPECT_TRUE(m->Data().indices.empty());
  EXPECT_NE(Mesh().Serial(), Mesh().Serial());

  // Destroyed meshes are announced once, so drawing back ends can free their copies.
  std::vector<uint64_t> gone;
  Mesh::TakeDestroyedSerials(gone);
  gone.clear();
  const uint64_t serial = m->Serial();
  m.reset();
  Mesh::TakeDestroyedSerials(gone);
  EXPECT_EQ(gone, std::vector<uint64_t>{serial});
  gone.clear();
  Mesh::TakeDestroyedSerials(gone);
  EXPECT_TRUE(gone.empty());
}

}  // namespace

// Turned shapes come in coarser copies: fewer triangles at each level, the same submeshes
// and blend shapes, and bounds that still hold the shape. Other shapes have none.
TEST(MeshBuilderTest, TurnedShapesHaveCoarserLevelsOfDetail) {
  struct Case {
    MeshShape shape;
    glm::vec3 size;
    float radius;
    int segments;
  } cases[] = {
      {MeshShape::Bottle, {0.9f, 1.8f, 0.9f}, 0.1f, 40},
      {MeshShape::TapePiece, {0.9f, 0.2f, 0.9f}, 0.06f, 40},
      {MeshShape::TapeRoll, {0.5f, 0.3f, 0.5f}, 0.1f, 32},
      {MeshShape::Cylinder, {1, 1, 1}, 0, 32},
      {MeshShape::Sphere, {1, 1, 1}, 0, 32},
      {MeshShape::PlatformDisc, {5.2f, 0.3f, 5.2f}, 0.12f, 64},
  };
  for (const Case& c : cases) {
    auto m = Make(c.shape, c.size, c.radius, c.segments);
    SCOPED_TRACE(static_cast<int>(c.shape));
    ASSERT_GT(m->LodCount(), 1);
    EXPECT_EQ(&m->Lod(0), m.get());
    for (int level = 1; level < m->LodCount(); ++level) {
      const Mesh &coarse = m->Lod(level), &finer = m->Lod(level - 1);
      EXPECT_EQ(coarse.LodLevel(), level);
      EXPECT_LT(coarse.Data().TriangleCount(), finer.Data().TriangleCount());
      EXPECT_EQ(coarse.AroundSegments(0) * 2, m->AroundSegments(level - 1));
      EXPECT_EQ(coarse.Data().submeshes.size(), m->Data().submeshes.size());
      EXPECT_EQ(coarse.Data().blendShapes.size(), m->Data().blendShapes.size());
      EXPECT_NE(coarse.Serial(), finer.Serial());
      EXPECT_LE(coarse.BoundsRadius(), m->BoundsRadius() * 1.001f);
      EXPECT_GT(coarse.BoundsRadius(), m->BoundsRadius() * 0.9f);
    }
    // The outline's reach from the axis (a roll lies along X, resting on y = 0).
    float reach = 0;
    for (const auto& v : m->Data().vertices) {
      const glm::vec3 p = v.position;
      reach =
          std::max(reach, c.shape == MeshShape::TapeRoll ? std::hypot(p.y - c.size.x * 0.5f, p.z)
                                                         : std::hypot(p.x, p.z));
    }
    EXPECT_NEAR(m->TurnedRadius(), reach, 1e-3f);
    // Past the last level the coarsest one stands in.
    EXPECT_EQ(&m->Lod(99), &m->Lod(m->LodCount() - 1));
  }
  EXPECT_EQ(Make(MeshShape::Box, {1, 1, 1}, 0, 1)->LodCount(), 1);
  EXPECT_EQ(Make(MeshShape::Box, {1, 1, 1}, 0, 1)->TurnedRadius(), 0);
  EXPECT_EQ(Make(MeshShape::RoundedBox, {1, 1, 1}, 0.2f, 6)->LodCount(), 1);
}

// The level follows the size on screen: big keeps every segment, tiny takes the
// coarsest, and a level is never finer for a smaller size.
TEST(MeshBuilderTest, LevelOfDetailFollowsTheSizeOnScreen) {
  auto bottle = Make(MeshShape::Bottle, {0.9f, 1.8f, 0.9f}, 0.1f, 40);
  EXPECT_EQ(bottle->LodForRadius(400), 0);
  EXPECT_EQ(bottle->LodForRadius(0.3f), bottle->LodCount() - 1);
  // A pixel: 20 segments keep an 81 px circle within it (81 (1 - cos(pi / 20)) = 0.997),
  // not an 82 px one (1.01); 10 keep a 20 px one (0.98), not a 20.5 px one (1.003).
  EXPECT_EQ(bottle->AroundSegments(bottle->LodForRadius(81)), 20);
  EXPECT_EQ(bottle->AroundSegments(bottle->LodForRadius(82)), 40);
  EXPECT_EQ(bottle->AroundSegments(bottle->LodForRadius(20)), 10);
  EXPECT_EQ(bottle->AroundSegments(bottle->LodForRadius(20.5f)), 20);
  int last = 0;
  for (float r = 500; r > 0.1f; r *= 0.8f) {
    const int level = bottle->LodForRadius(r);
    EXPECT_GE(level, last) << r;
    last = level;
  }
}

// Bounds cover the blend shape too: a loose tape is wider than the tight one it morphs to.
TEST(MeshBuilderTest, BoundsHoldEveryVertexAtAnyBlendWeight) {
  auto tape = Make(MeshShape::TapePiece, {0.9f, 0.2f, 0.9f}, 0.06f, 40);
  const auto& d = tape->Data();
  ASSERT_FALSE(d.blendShapes.empty());
  for (size_t v = 0; v < d.vertices.size(); ++v) {
    for (float w : {0.0f, 1.0f}) {
      const glm::vec3 p = d.vertices[v].position + w * d.blendShapes[0].deltaPositions[v];
      EXPECT_LE(glm::length(p - tape->BoundsCentre()), tape->BoundsRadius() + 1e-5f);
    }
  }
  EXPECT_NEAR(tape->BoundsRadius(), glm::length(d.BoundsMax() - d.BoundsMin()) * 0.5f, 1e-4f);
}
