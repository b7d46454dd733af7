#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "tests/support/TestWorld.h"

using engine::Transform;

namespace {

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
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
  }
  // Yaw 90 turns forward (+Z) to the right (+X); pitch 90 turns it down (-Y).
  ExpectNear(Transform::EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(Transform::EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(TransformTest, WorldPlacementThroughParents) {
  testing_support::TestWorld w;
  auto* parent = w->CreateObject("P");
  auto* child = w->CreateObject("C", &parent->GetTransform());
  Transform& p = parent->GetTransform();
  Transform& c = child->GetTransform();
  p.SetLocal({10, 0, 0}, Transform::EulerToQuat({0, 90, 0}), {2, 2, 2});
  c.SetLocalPosition({0, 0, 1});
  ExpectNear(c.Position(), {12, 0, 0});
  ExpectNear(c.Forward(), {1, 0, 0});
  ExpectNear(c.LossyScale(), {2, 2, 2});

  c.SetPosition({10, 5, 0});
  ExpectNear(c.LocalPosition(), {0, 2.5f, 0});
  ExpectNear(c.Position(), {10, 5, 0});

  // Moving the parent moves the child's cached world placement too.
  p.SetLocalPosition({0, 0, 0});
  ExpectNear(c.Position(), {0, 5, 0});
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

  x->GetTransform().SetParent(&a->GetTransform(), true);
  ExpectNear(x->GetTransform().Position(), {1, 1, 1});
  x->GetTransform().SetParent(&b->GetTransform(), false);
  ExpectNear(x->GetTransform().Position(), glm::vec3(0, 3, 0) + x->GetTransform().LocalPosition());
  EXPECT_EQ(a->GetTransform().ChildCount(), 0u);
  EXPECT_EQ(b->GetTransform().GetChild(0), &x->GetTransform());

  // A parent cannot become its own descendant's child.
  b->GetTransform().SetParent(&x->GetTransform());
  EXPECT_EQ(b->GetTransform().Parent(), nullptr);
}

TEST(TransformTest, LookAtPointsForwardAtTarget) {
  testing_support::TestWorld w;
  auto* o = w->CreateObject("O");
  o->GetTransform().SetPosition({0, 10, -10});
  o->GetTransform().LookAt({0, 0, 0});
  ExpectNear(o->GetTransform().Forward(), glm::normalize(glm::vec3(0, -10, 10)));
  EXPECT_NEAR(o->GetTransform().EulerAngles().x, 45.0f, 1e-3f);
}

}  // namespace
