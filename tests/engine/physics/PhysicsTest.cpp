/*
 * Checks raycasts and capsule casts against a fixed row of three colliders, so that the expected
 * distances follow from the shapes by hand. A box, a sphere and a capsule stand along +Z on layers
 * 1 to 3, and layer masks choose which of them a query can see. The tests go from tables of hits
 * and misses to colliders that are disabled, moved, resized or parented between queries, then to
 * contact points and normals. The last test needs no distances worked out by hand: it compares one
 * long cast with many casts of length zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::LayerMask;
using engine::Physics;
using engine::SphereCollider;
using glm::vec3;

namespace {

// A small board: a box, a sphere and a capsule in a row along +Z, each on its own layer.
struct Board {
  testing_support::TestWorld w;
  // The board does not delete these. They point at components of objects in w and are good only
  // while those objects exist.
  BoxCollider* box;
  SphereCollider* sphere;
  CapsuleCollider* capsule;
  // Seen from the origin along +Z, the box begins at z 4, the sphere at 9 and the capsule at 14.5.
  // The capsule's height of 3 includes its round ends, so it reaches from y -1.5 to 1.5 with a
  // straight part between -1 and 1.
  Board() {
    auto* b = w->CreateObject("Box");
    b->GetTransform().SetPosition({0, 0, 5});
    b->SetLayer(1);
    box = b->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    auto* s = w->CreateObject("Sphere");
    s->GetTransform().SetPosition({0, 0, 10});
    s->SetLayer(2);
    sphere = s->AddComponent<SphereCollider>();
    sphere->SetRadius(1);
    auto* c = w->CreateObject("Capsule");
    c->GetTransform().SetPosition({0, 0, 15});
    c->SetLayer(3);
    capsule = c->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3);
  }
  Physics& P() { return w->System<Physics>(); }
};

// Turns a miss into the name "none", so that hits and misses go through the same comparison.
std::string NameOf(const std::optional<engine::RaycastHit>& h) {
  return h ? h->collider->GetObject().Name() : std::string("none");
}

TEST(PhysicsTest, RaycastFindsTheNearestHitThatPassesTheFilters) {
  struct Case {
    const char* what;
    vec3 origin, dir;
    float maxDistance;
    int mask;
    const char* expected;
    float distance;
  };
  // Distances are in world units whatever the length of the direction: {0, 0, 7} still gives 4.
  // The maximum is inclusive, so 4 reaches the box face at z 4 and 3.9 does not. A ray that starts
  // inside the box does not hit it, and a zero direction hits nothing.
  const Case cases[] = {
      {"nearest of three in line", {0, 0, 0}, {0, 0, 1}, 100, LayerMask::Everything, "Box", 4},
      {"masked past the box", {0, 0, 0}, {0, 0, 1}, 100, LayerMask::GetMask(2, 3), "Sphere", 9},
      {"capsule only", {0, 0, 0}, {0, 0, 1}, 100, LayerMask::GetMask(3), "Capsule", 14.5f},
      {"too short", {0, 0, 0}, {0, 0, 1}, 3.9f, LayerMask::Everything, "none", 0},
      {"exactly long enough", {0, 0, 0}, {0, 0, 1}, 4, LayerMask::Everything, "Box", 4},
      {"miss beside", {3, 0, 0}, {0, 0, 1}, 100, LayerMask::Everything, "none", 0},
      {"unnormalised direction", {0, 0, 0}, {0, 0, 7}, 100, LayerMask::Everything, "Box", 4},
      {"capsule side from above",
       {0, 5, 15},
       {0, -1, 0},
       100,
       LayerMask::Everything,
       "Capsule",
       3.5f},
      {"capsule from its side",
       {5, 0, 15},
       {-1, 0, 0},
       100,
       LayerMask::Everything,
       "Capsule",
       4.5f},
      {"sphere from behind", {0, 0, 20}, {0, 0, -1}, 100, LayerMask::GetMask(2), "Sphere", 9},
      {"start inside the box", {0, 0, 5}, {0, 0, 1}, 100, LayerMask::GetMask(1), "none", 0},
      {"nothing in the mask", {0, 0, 0}, {0, 0, 1}, 100, LayerMask::Nothing, "none", 0},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, 100, LayerMask::Everything, "none", 0},
  };
  Board b;
  for (const Case& c : cases) {
    auto hit = b.P().Raycast(c.origin, c.dir, c.maxDistance, c.mask);
    EXPECT_EQ(NameOf(hit), c.expected) << c.what;
    if (hit) {
      EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
      // The hit point must agree with the distance: origin plus unit direction times distance. A
      // zero direction cannot be normalised, but that case is a miss and does not get here.
      EXPECT_NEAR(glm::length(hit->point - (c.origin + glm::normalize(c.dir) * c.distance)), 0,
                  1e-4f)
          << c.what;
      EXPECT_LT(glm::dot(hit->normal, c.dir), 0) << c.what << ": normal faces the ray";
    }
  }
}

TEST(PhysicsTest, DisabledCollidersAndInactiveObjectsAreNeverHit) {
  Board b;
  const vec3 o(0, 0, 0), d(0, 0, 1);
  b.box->SetEnabled(false);
  EXPECT_EQ(NameOf(b.P().Raycast(o, d, 100)), "Sphere");
  // Capsule casts have to skip a disabled collider just as rays do. The capsule starts well before
  // the row, so without the box the sphere is the nearest.
  EXPECT_EQ(NameOf(b.P().CapsuleCast({0, -1, 0}, {0, 1, 0}, 0.5f, d, 100)), "Sphere");
  b.sphere->GetObject().SetActive(false);
  EXPECT_EQ(NameOf(b.P().Raycast(o, d, 100)), "Capsule");
  b.box->SetEnabled(true);
  EXPECT_EQ(NameOf(b.P().Raycast(o, d, 100)), "Box");
  b.w->Destroy(&b.box->GetObject());
  b.w.Step();
  // The sphere is still inactive, so with the box destroyed the capsule is next in line.
  EXPECT_EQ(NameOf(b.P().Raycast(o, d, 100)), "Capsule");
}

TEST(PhysicsTest, MovedAndResizedCollidersAreQueriedWhereTheyAreNow) {
  Board b;
  // No step follows the move, so the query itself has to see the new position. The box is 2 deep
  // and centred at z 2, which puts its face at 1; with a depth of 0.5 below, the face is at 2 -
  // 0.25 = 1.75.
  b.box->GetTransform().SetPosition({0, 0, 2});
  auto hit = b.P().Raycast({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 1, 1e-5f);
  b.box->SetSize({2, 2, 0.5f});
  EXPECT_NEAR(b.P().Raycast({0, 0, 0}, {0, 0, 1}, 100)->distance, 1.75f, 1e-5f);
  // A rotated, scaled parent carries the box with it.
  auto* parent = b.w->CreateObject("Parent");
  parent->GetTransform().SetLocalScale({2, 2, 2});
  parent->GetTransform().SetEulerAngles({0, 90, 0});
  // With false the box keeps its local values and so takes on the parent's scale and turn, which
  // the sizes below depend on.
  b.box->GetTransform().SetParent(&parent->GetTransform(), false);
  b.box->GetTransform().SetLocalPosition({0, 0, 0});
  // Box is now 4 x 4 x 1 turned a quarter about Y: thin along X, wide along Z.
  EXPECT_NEAR(b.P().Raycast({-5, 0, 0}, {1, 0, 0}, 100, LayerMask::GetMask(1))->distance, 4.5f,
              1e-4f);
  // The wide side of 4 now lies along Z, so the face is at z -2 and the ray from -5 travels 3.
  // Along X the half thickness is 0.5, which gives the 4.5 above.
  EXPECT_NEAR(b.P().Raycast({0, 0, -5}, {0, 0, 1}, 100, LayerMask::GetMask(1))->distance, 3, 1e-4f);
}

// p1 and p2 are the centres of the round ends, so the capsule reaches its radius beyond them. The
// distance is how far it travels until it touches, not how far away the contact point is: a radius
// of 0.5 meets the face at z 4 after 3.5.
TEST(PhysicsTest, CapsuleCastFindsTheNearestContact) {
  struct Case {
    const char* what;
    vec3 p1, p2;
    float radius;
    vec3 dir;
    int mask;
    const char* expected;
    float distance;
  };
  const vec3 fwd(0, 0, 1);
  // At x 1.3 the axis passes 0.3 beside the box edge, so a radius of 0.5 touches it sqrt(0.25 -
  // 0.09) = 0.4 early, at 3.6; at x 1.6 the gap of 0.6 is too wide. On the sphere, the lower end
  // passes 1 above the centre and the radii add up to 1.5, so they touch sqrt(2.25 - 1), about
  // 1.12, before z 10. Two capsules of radius 0.5 meet at 15 - 1 = 14.
  const Case cases[] = {
      {"upright capsule onto the box face",
       {0, -1, 0},
       {0, 1, 0},
       0.5f,
       fwd,
       LayerMask::Everything,
       "Box",
       3.5f},
      {"beside the box, caught by its radius",
       {1.3f, -1, 0},
       {1.3f, 1, 0},
       0.5f,
       fwd,
       LayerMask::GetMask(1),
       "Box",
       4 - std::sqrt(0.25f - 0.09f)},
      {"beside the box, out of reach",
       {1.6f, -1, 0},
       {1.6f, 1, 0},
       0.5f,
       fwd,
       LayerMask::GetMask(1),
       "none",
       0},
      {"long capsule across a small box touches its edge",
       {-5, 0, 0},
       {5, 0, 0},
       0.25f,
       fwd,
       LayerMask::GetMask(1),
       "Box",
       3.75f},
      {"onto the sphere", {0, -1, 0}, {0, 1, 0}, 0.5f, fwd, LayerMask::GetMask(2), "Sphere", 8.5f},
      {"segment end onto the sphere",
       {0, 1, 0},
       {0, 3, 0},
       0.5f,
       fwd,
       LayerMask::GetMask(2),
       "Sphere",
       10 - std::sqrt(1.5f * 1.5f - 1.0f)},
      {"crossing capsules",
       {-2, 0.5f, 0},
       {2, 0.5f, 0},
       0.5f,
       fwd,
       LayerMask::GetMask(3),
       "Capsule",
       14},
      {"parallel capsules", {0, -1, 0}, {0, 1, 0}, 0.5f, fwd, LayerMask::GetMask(3), "Capsule", 14},
      {"overlapping at the start",
       {0, -1, 5},
       {0, 1, 5},
       0.5f,
       fwd,
       LayerMask::GetMask(1),
       "Box",
       0},
      {"touching the sphere at the start",
       {0, 0, 8.5f},
       {0, 0, 8.5f},
       0.6f,
       {1, 0, 0},
       LayerMask::GetMask(2),
       "Sphere",
       0},
      {"moving away still overlapping",
       {0, 0, 15},
       {0, 0, 15},
       0.1f,
       {0, 0, -1},
       LayerMask::GetMask(3),
       "Capsule",
       0},
      {"masked out", {0, -1, 0}, {0, 1, 0}, 0.5f, fwd, LayerMask::Nothing, "none", 0},
  };
  Board b;
  for (const Case& c : cases) {
    auto hit = b.P().CapsuleCast(c.p1, c.p2, c.radius, c.dir, 100, c.mask);
    EXPECT_EQ(NameOf(hit), c.expected) << c.what;
    // Unlike a ray that starts inside a box, a capsule that overlaps at the start is a hit at
    // distance 0, even when it moves away.
    if (hit) {
      EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.what;
    }
  }
}

TEST(PhysicsTest, CapsuleContactPointLiesOnTheHitSurface) {
  Board b;
  auto box = b.P().CapsuleCast({0.2f, -1, 0}, {0.2f, 1, 0}, 0.5f, {0, 0, 1}, 100);
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->point.z, 4, 1e-4f);
  // The normal points back against the sweep, out of the box face.
  EXPECT_NEAR(glm::dot(box->normal, vec3(0, 0, -1)), 1, 1e-4f);
  // Half a unit off centre the contact is slanted, so only its rules are checked: the point lies
  // one radius from the sphere's centre, and the normal has unit length and leans towards the
  // incoming capsule.
  auto sphere =
      b.P().CapsuleCast({0.5f, -1, 0}, {0.5f, 1, 0}, 0.5f, {0, 0, 1}, 100, LayerMask::GetMask(2));
  ASSERT_TRUE(sphere);
  EXPECT_NEAR(glm::length(sphere->point - vec3(0, 0, 10)), 1, 1e-3f);
  EXPECT_NEAR(glm::length(sphere->normal), 1, 1e-4f);
  EXPECT_LT(sphere->normal.z, 0);
}

// The same sweep taken as many short steps must agree with the one exact cast: the first
// step at which the capsule overlaps lies just past the reported distance.
TEST(PhysicsTest, CapsuleCastAgreesWithSteppedOverlap) {
  Board b;
  b.box->GetTransform().SetEulerAngles({30, 40, 10});
  b.capsule->GetTransform().SetEulerAngles({70, 0, 20});
  const vec3 dirs[] = {{0, 0, 1}, {0.1f, 0.05f, 1}, {-0.08f, 0.1f, 1}};
  const float offsets[] = {-1.2f, -0.6f, 0, 0.7f, 1.3f};
  int compared = 0;
  // Only the two tilted shapes are swept, each alone, so the sphere between them cannot be hit
  // first.
  for (int mask : {LayerMask::GetMask(1), LayerMask::GetMask(3)}) {
    for (const vec3& dir : dirs) {
      for (float off : offsets) {
        vec3 p1(off, -0.7f, 0), p2(off + 0.4f, 0.9f, 0.3f);
        vec3 d = glm::normalize(dir);
        auto hit = b.P().CapsuleCast(p1, p2, 0.3f, d, 30, mask);
        // Stays negative when no step overlaps; 0 would be a real result.
        float stepped = -1;
        for (float t = 0; t < 30; t += 0.002f) {
          // A maximum of 0 turns the cast into an overlap test at this place, since a capsule that
          // already overlaps counts as a hit.
          if (b.P().CapsuleCast(p1 + d * t, p2 + d * t, 0.3f, d, 0, mask)) {
            stepped = t;
            break;
          }
        }
        // Both ways must also agree on a miss, as there is then no distance to compare.
        ASSERT_EQ(hit.has_value(), stepped >= 0) << "offset " << off << " mask " << mask;
        if (hit) {
          // The first overlapping step lies at most one step of 0.002 past the exact distance; the
          // rest of the tolerance is room for rounding.
          EXPECT_NEAR(hit->distance, stepped, 0.003f) << "offset " << off << " mask " << mask;
          ++compared;
        }
      }
    }
  }
  // Of the 2 * 3 * 5 = 30 sweeps more than 10 must hit, or the test could pass by agreeing on
  // misses alone.
  EXPECT_GT(compared, 10);
}

}  // namespace
