#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace {

// What a tap does: world point → screen → ray from the camera → the collider under it.
TEST(CameraRayTest, ScreenRayHitsWhatTheCameraShowsInBothProjections) {
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    testing_support::TestWorld w;
    w->System<engine::Screen>().SetSize(540, 960);
    auto* camObj = w->CreateObject("Camera");
    camObj->GetTransform().SetPosition({0, 12, -9});
    camObj->GetTransform().SetEulerAngles({55, 0, 0});
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->SetOrthographic(orthographic);
    camera->SetOrthographicSize(8);

    // A row of small spheres on the board plane, and one box far behind them.
    std::vector<engine::Object*> balls;
    for (int i = 0; i < 5; ++i) {
      auto* o = w->CreateObject("Ball" + std::to_string(i));
      o->GetTransform().SetPosition({-4.0f + 2.0f * i, 0.5f, static_cast<float>(i % 2)});
      o->AddComponent<engine::SphereCollider>();
      balls.push_back(o);
    }
    w.Step();
    auto& physics = w->System<engine::Physics>();
    for (engine::Object* ball : balls) {
      glm::vec3 screen = camera->WorldToScreenPoint(ball->GetTransform().Position());
      ASSERT_GT(screen.z, 0);
      engine::Ray ray = camera->ScreenPointToRay(screen);
      auto hit = physics.Raycast(ray.origin, ray.direction, 100.0f);
      ASSERT_TRUE(hit) << ball->Name();
      EXPECT_EQ(&hit->collider->GetObject(), ball);
      // The ray meets the ball on the camera's side of its centre.
      EXPECT_LT(glm::distance(hit->point, ball->GetTransform().Position()), 0.51f);
    }
    // Between two balls the ray finds nothing.
    glm::vec3 a = camera->WorldToScreenPoint(balls[0]->GetTransform().Position());
    glm::vec3 b = camera->WorldToScreenPoint(balls[1]->GetTransform().Position());
    engine::Ray between = camera->ScreenPointToRay((a + b) * 0.5f);
    EXPECT_FALSE(physics.Raycast(between.origin, between.direction, 100.0f));
  }
}

}  // namespace
