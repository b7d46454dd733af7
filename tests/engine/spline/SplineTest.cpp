/*
 * Exercises a curve and what rides or is built on it, inside a small test world. Spline converts
 * between percent, which advances evenly per control point segment, and distance along the curve
 * in world units. SplineFollower uses it to place an object, while SplineMesh and PathMesh turn it
 * into vertices. Several tests change a spline after it has been used, because sampled poses,
 * followers and the band must pick up the new shape or placement.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/spline/PathMesh.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineMesh.h"
#include "tests/support/TestWorld.h"

using engine::Spline;
using glm::vec3;

namespace {

constexpr float kPi = 3.14159265358979f;

// The points lie in the XZ plane around the origin and the first is not repeated at the end, so
// the loop is complete only when the spline is closed.
std::vector<vec3> Circle(int n, float r) {
  std::vector<vec3> pts;
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * i / n;
    pts.push_back({r * std::cos(a), 0, r * std::sin(a)});
  }
  return pts;
}

// The spline sits on an object of w, so the pointer is good only while that world lives.
Spline* MakeSpline(testing_support::TestWorld& w, std::vector<vec3> pts, bool closed) {
  auto* s = w->CreateObject("Track")->AddComponent<Spline>();
  s->SetPoints(std::move(pts));
  s->SetClosed(closed);
  return s;
}

TEST(SplineTest, LengthOfKnownShapesWithinATenthOfAPercent) {
  struct Case {
    const char* what;
    std::vector<vec3> pts;
    bool closed;
    vec3 scale;
    float expected;
  };
  const Case cases[] = {
      {"straight line of uneven points",
       {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {10, 0, 0}},
       false,
       {1, 1, 1},
       10},
      {"closed circle", Circle(48, 10), true, {1, 1, 1}, 2 * kPi * 10},
      {"circle on a scaled object", Circle(48, 10), true, {2, 2, 2}, 2 * kPi * 20},
      {"half circle, open",
       [] {
         std::vector<vec3> p;
         for (int i = 0; i <= 24; ++i) {
           float a = kPi * i / 24;
           p.push_back({5 * std::cos(a), 5 * std::sin(a), 0});
         }
         return p;
       }(),
       false,
       {1, 1, 1},
       kPi * 5},
  };
  testing_support::TestWorld w;
  for (const Case& c : cases) {
    Spline* s = MakeSpline(w, c.pts, c.closed);
    s->GetTransform().SetLocalScale(c.scale);
    // Lengths are in world units: a scale of 2 doubles a radius of 10, and the circle measures 2 *
    // pi * 20, about 125.7, give or take 0.13.
    EXPECT_NEAR(s->Length(), c.expected, c.expected * 0.001f) << c.what;
    EXPECT_NEAR(s->Length(0, 0.5), s->Length() - s->Length(0.5, 1), 1e-3f) << c.what;
  }
}

TEST(SplineTest, DistanceAndPercentRoundTrip) {
  testing_support::TestWorld w;
  Spline* open = MakeSpline(w, {{0, 0, 0}, {3, 0, 1}, {5, 2, 4}, {9, 0, 4}, {12, 1, 0}}, false);
  Spline* closed = MakeSpline(w, Circle(7, 4), true);
  for (Spline* s : {open, closed}) {
    for (double p : {0.0, 0.013, 0.25, 0.5, 0.777, 0.999, 1.0}) {
      EXPECT_NEAR(s->DistanceToPercent(s->PercentToDistance(p)), p, 1e-5) << p;
    }
    float len = s->Length();
    for (float d : {0.0f, 0.3f, len * 0.4f, len - 0.01f}) {
      EXPECT_NEAR(s->PercentToDistance(s->DistanceToPercent(d)), d, 1e-3f) << d;
    }
    // Distance grows with percent and the evaluated point moves by about that much.
    float d1 = s->PercentToDistance(0.40), d2 = s->PercentToDistance(0.41);
    EXPECT_GT(d2, d1);
    // The chord between the points is a little shorter than the arc, which the 1% slack covers.
    EXPECT_NEAR(glm::length(s->EvaluatePosition(0.41) - s->EvaluatePosition(0.40)), d2 - d1,
                (d2 - d1) * 0.01f);
  }
  // An open track clamps, -3 to percent 0 and a million to 1, where a closed one goes round again:
  // 1.25 laps read as 0.25 of a lap.
  EXPECT_DOUBLE_EQ(open->DistanceToPercent(-3), 0);
  EXPECT_DOUBLE_EQ(open->DistanceToPercent(1e6f), 1);
  EXPECT_NEAR(closed->DistanceToPercent(closed->Length() * 1.25f),
              closed->DistanceToPercent(closed->Length() * 0.25f), 1e-5)
      << "wraps";
}

TEST(SplineTest, PassesThroughItsControlPointsAtTheirPercents) {
  testing_support::TestWorld w;
  std::vector<vec3> pts{{0, 0, 0}, {3, 0, 1}, {5, 2, 4}, {9, 0, 4}};
  for (bool closed : {false, true}) {
    Spline* s = MakeSpline(w, pts, closed);
    s->GetTransform().SetPosition({1, 2, 3});
    for (int i = 0; i < 4; ++i) {
      // Points are given in the object's own frame and positions come back in the world, hence the
      // added offset.
      EXPECT_NEAR(glm::length(s->EvaluatePosition(s->PointPercent(i)) - (pts[i] + vec3(1, 2, 3))),
                  0, 1e-4f)
          << "point " << i << (closed ? " closed" : " open");
    }
    // Four open points have three segments, which puts the last at 3/3 = 1; closing adds a segment
    // back to the start, so it falls to 3/4.
    EXPECT_DOUBLE_EQ(s->PointPercent(3), closed ? 0.75 : 1.0);
  }
}

TEST(SplineTest, EvaluateGivesAUnitTangentAndARotationFacingIt) {
  testing_support::TestWorld w;
  Spline* s = MakeSpline(w, Circle(32, 5), true);
  for (double p : {0.0, 0.3, 0.61}) {
    auto sample = s->Evaluate(p);
    EXPECT_NEAR(glm::length(sample.tangent), 1, 1e-5f);
    // On a circle the tangent is square to the radius.
    EXPECT_NEAR(glm::dot(sample.tangent, glm::normalize(sample.position)), 0, 0.02f);
    // The rotation turns +Z onto the tangent, and on this flat circle +Y stays up.
    EXPECT_NEAR(glm::length(sample.rotation * vec3(0, 0, 1) - sample.tangent), 0, 1e-4f);
    EXPECT_NEAR(glm::length(sample.rotation * vec3(0, 1, 0) - vec3(0, 1, 0)), 0, 1e-4f);
  }
}

TEST(SplineTest, SampledPosesMatchTheCurveAndAreExactAtTheEnds) {
  testing_support::TestWorld w;
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    Spline* s = MakeSpline(w, {{0, 0, 0}, {4, 0, 1}, {6, 1, 5}, {2, 0, 8}}, closed);
    s->GetTransform().SetLocal({1, 0, -2}, engine::Transform::EulerToQuat({0, 30, 0}), {2, 1, 2});
    for (int i = 0; i <= 200; ++i) {
      const double p = i / 200.0;
      const auto exact = s->Evaluate(p);
      const auto pose = s->SampledPose(p);
      EXPECT_NEAR(glm::length(pose.position - exact.position), 0, 1e-3f) << "at " << p;
      // A quaternion and its negative are the same rotation, so the sign of the dot product is
      // ignored.
      EXPECT_NEAR(std::abs(glm::dot(pose.rotation, exact.rotation)), 1, 1e-5f) << "at " << p;
    }
    for (double end : {0.0, 1.0}) {
      EXPECT_EQ(s->SampledPose(end).position, s->Evaluate(end).position);
      EXPECT_EQ(s->SampledPose(end).rotation, s->Evaluate(end).rotation);
    }
    // A changed shape or placement is sampled anew.
    s->SetPoint(3, {2, 0, 12});
    // Point 3 of four sits at 0.75 when closed and at 1 when open, so this reads the very point
    // just moved.
    EXPECT_EQ(s->SampledPose(closed ? 0.75 : 1.0).position,
              s->Evaluate(closed ? 0.75 : 1.0).position);
    s->GetTransform().SetPosition({0, 5, 0});
    EXPECT_EQ(s->SampledPose(0).position, s->Evaluate(0).position);
  }
}

TEST(SplineTest, NodesAreFoundByPointIndex) {
  testing_support::TestWorld w;
  Spline* s = MakeSpline(w, Circle(6, 2), false);
  auto* node = w->CreateObject("Node 2");
  s->SetNode(2, node);
  EXPECT_EQ(s->GetNode(2), node);
  EXPECT_EQ(s->GetNode(3), nullptr);
  w->Destroy(node);
  w.Step();
  EXPECT_EQ(s->GetNode(2), nullptr) << "a destroyed node is gone";
}

TEST(SplineFollowerTest, FollowsWhileOnAndStillObeysExplicitPlacementWhenOff) {
  testing_support::TestWorld w;
  Spline* s = MakeSpline(w, {{0, 0, 0}, {10, 0, 0}}, false);
  auto* tape = w->CreateObject("Tape")->AddComponent<engine::SplineFollower>();
  tape->SetSpline(s);
  tape->SetDistance(4);
  // Read before a step has run: setting the distance places the object at once.
  EXPECT_NEAR(tape->GetTransform().Position().x, 4, 1e-4f);
  EXPECT_NEAR(tape->Distance(), 4, 1e-4f);
  w.Step();
  // Following: an outside move is undone at the end of the frame.
  tape->GetTransform().SetPosition({0, 5, 0});
  w.Step();
  EXPECT_NEAR(glm::length(tape->GetTransform().Position() - vec3(4, 0, 0)), 0, 1e-4f);
  // Off: the object is left where others put it ...
  tape->SetFollow(false);
  tape->GetTransform().SetPosition({0, 5, 0});
  w.Step();
  EXPECT_EQ(tape->GetTransform().Position(), vec3(0, 5, 0));
  // ... yet explicit placement still works, and moving the track does not drag it along.
  tape->MoveDistance(2.5f);
  // The move starts from the follower's own distance, not from where the object was put: 4 + 2.5 =
  // 6.5.
  EXPECT_NEAR(glm::length(tape->GetTransform().Position() - vec3(6.5f, 0, 0)), 0, 1e-4f);
  s->GetTransform().SetPosition({0, 0, 3});
  w.Step();
  EXPECT_NEAR(tape->GetTransform().Position().z, 0, 1e-5f);
  tape->SetPercent(1);
  EXPECT_NEAR(glm::length(tape->GetTransform().Position() - vec3(10, 0, 3)), 0, 1e-4f);
  tape->MoveDistance(5);
  EXPECT_NEAR(tape->Distance(), 10, 1e-4f) << "an open track clamps at its end";
}

// A follower places its object again only when something it depends on has changed, and
// every such change is noticed: its own percent, the track, or the object's placement
// through a parent.
TEST(SplineFollowerTest, FollowingNoticesAMovedParentAndAMovedTrack) {
  testing_support::TestWorld w;
  Spline* s = MakeSpline(w, {{0, 0, 0}, {10, 0, 0}}, false);
  auto* holder = w->CreateObject("Holder");
  auto* tape =
      w->CreateObject("Tape", &holder->GetTransform())->AddComponent<engine::SplineFollower>();
  tape->SetSpline(s);
  tape->SetDistance(3);
  w.Step();
  holder->GetTransform().SetLocal({0, 0, 4}, engine::Transform::EulerToQuat({0, 90, 0}), {1, 1, 1});
  w.Step();
  // The holder's turn and shift would drag its child away, so the follower must work out a new
  // local placement that puts it back at (3, 0, 0) in the world.
  EXPECT_NEAR(glm::length(tape->GetTransform().Position() - vec3(3, 0, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::length(tape->GetTransform().Forward() - vec3(1, 0, 0)), 0, 1e-4f);
  s->GetTransform().SetPosition({0, 2, 0});
  w.Step();
  EXPECT_NEAR(glm::length(tape->GetTransform().Position() - vec3(3, 2, 0)), 0, 1e-4f);
  s->SetPoint(1, {0, 0, 10});
  w.Step();
  // The track now runs along Z at height 2. Its length is still 10, so distance 3, or percent 0.3,
  // lands at z = 3.
  EXPECT_NEAR(glm::length(tape->GetTransform().Position() - vec3(0, 2, 3)), 0, 1e-4f);
}

TEST(SplineMeshTest, BandFollowsTheTrackWithWidthAndScrollableOffset) {
  testing_support::TestWorld w;
  Spline* s = MakeSpline(w, {{0, 0, 0}, {0, 0, 8}}, false);
  auto* belt = w->CreateObject("Belt")->AddComponent<engine::SplineMesh>();
  belt->SetSpline(s);
  belt->SetWidth(2);
  belt->SetSegments(4);
  const auto& m = belt->Mesh();
  // Four segments have five cross rows of two vertices, 10 in all, and two triangles each, 8 in
  // all.
  ASSERT_EQ(m.VertexCount(), 10u);
  EXPECT_EQ(m.TriangleCount(), 8u);
  for (size_t i = 0; i < m.VertexCount(); ++i) {
    EXPECT_NEAR(std::abs(m.vertices[i].position.x), 1, 1e-4f) << "half the width each side";
    // Vertices come in pairs, one row after another, 8 / 4 = 2 apart: vertex 5 is in row 2, at z =
    // 4, and its v is 4 / 2 = 2.
    EXPECT_NEAR(m.vertices[i].position.z, 2.0f * static_cast<float>(i / 2), 1e-3f);
    EXPECT_NEAR(m.vertices[i].uv.y, m.vertices[i].position.z / 2, 1e-3f) << "v counts widths along";
    EXPECT_NEAR(m.vertices[i].normal.y, 1, 1e-5f);
  }
  // Triangles face up: counter-clockwise seen from +Y.
  for (size_t t = 0; t < m.TriangleCount(); ++t) {
    vec3 a = m.vertices[m.indices[3 * t]].position, b = m.vertices[m.indices[3 * t + 1]].position,
         c = m.vertices[m.indices[3 * t + 2]].position;
    EXPECT_GT(glm::cross(b - a, c - a).y, 0) << "triangle " << t;
  }
  belt->SetTextureOffset(belt->TextureOffset() + glm::vec2(0, 0.25f));
  EXPECT_EQ(belt->TextureOffset(), glm::vec2(0, 0.25f));
  // The band is in the belt's own frame and rebuilds when the track changes.
  belt->GetTransform().SetPosition({5, 0, 0});
  // The track has not moved, so its edge at world x = -1 is at -1 - 5 = -6 in the belt's frame.
  EXPECT_NEAR(belt->Mesh().vertices[0].position.x, -6, 1e-4f);
  s->SetPoint(1, {0, 0, 16});
  EXPECT_NEAR(belt->Mesh().vertices.back().position.z, 16, 1e-3f);
}

TEST(PathMeshTest, DrawsFromTheStartUpToTheClipEnd) {
  testing_support::TestWorld w;
  Spline* s = MakeSpline(w, {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, false);
  auto* path = w->CreateObject("Path")->AddComponent<engine::PathMesh>();
  path->SetSpline(s);
  struct Case {
    double clip;
    float farthest;
  };
  for (Case c : {Case{1, 10}, Case{0.5, 5}, Case{0.25, 2.5f}, Case{2, 10}}) {
    // Percent 0.5 ends at the middle point, z = 5, and 0.25 halfway along the first segment, z =
    // 2.5. A clip past 1 is held to the whole path.
    path->SetClipTo(c.clip);
    float far = 0;
    for (const auto& v : path->Mesh().vertices) far = std::max(far, v.position.z);
    EXPECT_NEAR(far, c.farthest, 1e-3f) << c.clip;
  }
  path->SetClipTo(0);
  // With nothing to draw the mesh is empty, not a strip of no length.
  EXPECT_EQ(path->Mesh().VertexCount(), 0u);
}

}  // namespace
