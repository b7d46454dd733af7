/*
 * Checks the transform hierarchy: Euler conventions, world placement through turned and scaled
 * parents, reparenting, cached values and aiming. Expected vectors are either worked out by hand
 * or, in the cache test, rebuilt from local values by walking up the parents. Setters on one
 * transform are followed by reads on another, because the risk lies in values derived further down
 * the chain. Vectors are compared with a tolerance, since quaternion and matrix products round.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/string_cast.hpp>

#include "tests/support/TestWorld.h"

using engine::Transform;

namespace {

// Compares each axis separately, so a failure names the axis while printing both vectors whole.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.y, b.y, eps) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.z, b.z, eps) << glm::to_string(a) << " vs " << glm::to_string(b);
}

TEST(TransformTest, EulerAnglesRoundTripAndAxisConventions) {
  const glm::vec3 angles[] = {{0, 0, 0},    {30, 0, 0},     {0, 45, 0},    {0, 0, 60},
                              {10, 20, 30}, {80, 200, 350}, {300, 15, 170}};
  for (const auto& a : angles) {
    SCOPED_TRACE(glm::to_string(a));
    glm::quat q = Transform::EulerToQuat(a);
    glm::quat back = Transform::EulerToQuat(Transform::QuatToEuler(q));
    // q and -q describe the same rotation, so the absolute dot product is 1 for either. Comparing
    // quaternions instead of angles also allows one turn to come back as a different Euler triple.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
  }
  // Yaw 90 turns forward (+Z) to the right (+X); pitch 90 turns it down (-Y).
  ExpectNear(Transform::EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(Transform::EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  // Small angles like these must come back as the same three numbers, not merely as the same
  // rotation.
  ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(TransformTest, WorldPlacementThroughParents) {
  testing_support::TestWorld w;
  auto* parent = w->CreateObject("P");
  auto* child = w->CreateObject("C", &parent->GetTransform());
  Transform& p = parent->GetTransform();
  Transform& c = child->GetTransform();
  p.SetLocal({10, 0, 0}, Transform::EulerToQuat({0, 90, 0}), {2, 2, 2});
  // The local offset (0, 0, 1) is doubled to (0, 0, 2) by the scale, turned to (2, 0, 0) by the
  // yaw and moved by 10, which gives x = 12.
  c.SetLocalPosition({0, 0, 1});
  ExpectNear(c.Position(), {12, 0, 0});
  ExpectNear(c.Forward(), {1, 0, 0});
  ExpectNear(c.LossyScale(), {2, 2, 2});

  // The target lies (0, 5, 0) from the parent. Yaw leaves Y alone and the scale of 2 halves it, so
  // the local position becomes (0, 2.5, 0).
  c.SetPosition({10, 5, 0});
  ExpectNear(c.LocalPosition(), {0, 2.5f, 0});
  ExpectNear(c.Position(), {10, 5, 0});

  // Moving the parent moves the child's cached world placement too.
  p.SetLocalPosition({0, 0, 0});
  ExpectNear(c.Position(), {0, 5, 0});
  // The parent's local space is the space of the child's local position, so the inverse has to
  // give back (0, 2.5, 0).
  ExpectNear(p.InverseTransformPoint(c.Position()), c.LocalPosition());
}

TEST(TransformTest, SetParentKeepsOrResetsWorldPlacement) {
  testing_support::TestWorld w;
  auto* a = w->CreateObject("A");
  auto* b = w->CreateObject("B");
  auto* x = w->CreateObject("X");
  a->GetTransform().SetLocal({5, 0, 0}, Transform::EulerToQuat({0, 0, 90}), {1, 1, 1});
  b->GetTransform().SetLocalPosition({0, 3, 0});
  x->GetTransform().SetLocalPosition({1, 1, 1});

  // With true the world position is kept, so the local values have to be worked out anew against a
  // parent that is moved and turned.
  x->GetTransform().SetParent(&a->GetTransform(), true);
  ExpectNear(x->GetTransform().Position(), {1, 1, 1});
  // With false the local values are kept and the object moves. B has neither rotation nor scale,
  // so its position is simply added.
  x->GetTransform().SetParent(&b->GetTransform(), false);
  ExpectNear(x->GetTransform().Position(), glm::vec3(0, 3, 0) + x->GetTransform().LocalPosition());
  EXPECT_EQ(a->GetTransform().ChildCount(), 0u);
  EXPECT_EQ(b->GetTransform().GetChild(0), &x->GetTransform());

  // A parent cannot become its own descendant's child.
  b->GetTransform().SetParent(&x->GetTransform());
  // The refused call leaves B at the root; a loop here would make any walk over Parent() endless.
  EXPECT_EQ(b->GetTransform().Parent(), nullptr);
}

// The world rotation and the inverse are kept between changes; every kind of change up the
// chain must reach them, as it reaches the world matrix.
TEST(TransformTest, CachedRotationAndInverseFollowEveryChangeUpTheChain) {
  testing_support::TestWorld w;
  auto* root = w->CreateObject("Root");
  auto* mid = w->CreateObject("Mid", &root->GetTransform());
  auto* leaf = w->CreateObject("Leaf", &mid->GetTransform());
  auto* other = w->CreateObject("Other");
  Transform& r = root->GetTransform();
  Transform& m = mid->GetTransform();
  Transform& l = leaf->GetTransform();
  r.SetLocal({1, 2, 3}, Transform::EulerToQuat({10, 20, 30}), {2, 2, 2});
  m.SetLocal({0, 1, 0}, Transform::EulerToQuat({0, 45, 0}), {1, 1, 1});
  l.SetLocal({2, 0, 0}, Transform::EulerToQuat({5, 0, 0}), {1, 1, 1});
  other->GetTransform().SetLocal({-4, 0, 1}, Transform::EulerToQuat({0, 0, 70}), {1, 1, 1});

  // Each change, and where the leaf must be in the world afterwards when that is known.
  struct Change {
    const char* what;
    std::function<void()> apply;
    // Empty where the position is not obvious; the comparison with the rebuilt matrix below covers
    // those changes as well.
    std::function<glm::vec3(glm::vec3 before)> leafAfter;
  } changes[] = {
      {"root turned",
       [&] {
         r.SetLocalRotation(Transform::EulerToQuat({0, 90, 0}));
       },
       nullptr},
      {"root moved",
       [&] {
         r.SetLocalPosition({-5, 0, 2});
       },
       nullptr},
      {"middle turned by world rotation",
       [&] {
         m.SetRotation(Transform::EulerToQuat({30, 0, 0}));
       },
       nullptr},
      {"leaf placed in world",
       [&] {
         l.SetPosition({3, 3, 3});
       },
       [](glm::vec3) { return glm::vec3(3, 3, 3); }},
      {"middle moved under another parent", [&] { m.SetParent(&other->GetTransform(), true); },
       [](glm::vec3 before) { return before; }},
      {"other parent turned",
       [&] {
         other->GetTransform().SetEulerAngles({0, 10, 0});
       },
       nullptr},
      {"middle back to the root, local kept", [&] { m.SetParent(&r, false); }, nullptr},
  };
  // The changes run one after another on the same objects, so their order matters: turning Other
  // reaches the leaf only because the step before put the middle under it.
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    // Read everything first so the caches are warm when the change comes.
    for (Transform* t = &l; t; t = t->Parent()) {
      (void)t->Rotation();
      (void)t->WorldToLocalMatrix();
    }
    // Taken before the change, because reparenting with the world placement kept must leave the
    // leaf exactly here.
    const glm::vec3 before = l.Position();
    c.apply();
    if (c.leafAfter) ExpectNear(l.Position(), c.leafAfter(before), 1e-3f);
    // Starts from identity (w comes first in the quaternion) and multiplies each ancestor on the
    // left, ending with root * middle * leaf. Only local values are read, so a stale cache cannot
    // spoil the expectation.
    glm::quat rotation{1, 0, 0, 0};
    glm::mat4 matrix(1.0f);
    for (Transform* t = &l; t; t = t->Parent()) {
      rotation = t->LocalRotation() * rotation;
      matrix = glm::translate(glm::mat4(1.0f), t->LocalPosition()) *
               glm::mat4_cast(t->LocalRotation()) * glm::scale(glm::mat4(1.0f), t->LocalScale()) *
               matrix;
    }
    EXPECT_NEAR(std::abs(glm::dot(l.Rotation(), rotation)), 1.0f, 1e-5f);
    ExpectNear(l.Forward(), rotation * glm::vec3(0, 0, 1));
    ExpectNear(l.Position(), glm::vec3(matrix[3]));
    const glm::vec3 p(0.5f, -1, 2);
    // The rebuilt matrix takes p to the world and the transform's inverse brings it back; an
    // inverse left over from before the change would land somewhere else.
    ExpectNear(l.InverseTransformPoint(glm::vec3(matrix * glm::vec4(p, 1))), p, 1e-3f);
    ExpectNear(glm::vec3(l.WorldToLocalMatrix() * matrix * glm::vec4(p, 1)), p, 1e-3f);
  }
}

TEST(TransformTest, LookAtPointsForwardAtTarget) {
  testing_support::TestWorld w;
  auto* o = w->CreateObject("O");
  o->GetTransform().SetPosition({0, 10, -10});
  o->GetTransform().LookAt({0, 0, 0});
  // Target minus position is (0, -10, 10). It falls as far as it goes forward, hence 45 degrees,
  // positive because pitch turns downwards.
  ExpectNear(o->GetTransform().Forward(), glm::normalize(glm::vec3(0, -10, 10)));
  EXPECT_NEAR(o->GetTransform().EulerAngles().x, 45.0f, 1e-3f);
}

}  // namespace
