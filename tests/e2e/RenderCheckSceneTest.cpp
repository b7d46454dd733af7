#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

// The shipped check scene played headless the way a person would try it.

namespace {

engine::Object* Child(engine::Object& parent, std::string_view name) {
  for (engine::Transform* c : parent.GetTransform().Children())
    if (c->GetObject().Name() == name) return &c->GetObject();
  return nullptr;
}

// Its button plays a synthesized clip when tapped, P switches the projection both ways,
// and the world bend is on.
TEST(RenderCheckSceneTest, ButtonSoundsProjectionKeyAndBend) {
  testing_support::TestWorld w;
  ASSERT_TRUE(w->Scenes().LoadScene("RenderCheck"));
  w.Step();
  EXPECT_TRUE(w->System<engine::ShaderGlobals>().IsKeywordEnabled("BEND_ON"));

  engine::Object* button = Child(*w->Find("Canvas"), "Sound Button");
  ASSERT_TRUE(button);
  auto* source = button->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(source && source->Clip());
  EXPECT_TRUE(source->Clip()->IsSynthesized());
  EXPECT_FALSE(source->IsPlaying());
  const auto corners = engine::RectTransform::Of(*button)->WorldCorners();
  const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  w->GetInput().QueuePointerDown(centre);
  w.Step();
  w->GetInput().QueuePointerUp(centre);
  w.Step();
  EXPECT_TRUE(source->IsPlaying());

  engine::Camera* cam = engine::Camera::Main(*w);
  ASSERT_TRUE(cam);
  for (bool expected : {true, false}) {
    w->GetInput().QueueKey(engine::Key::P, true);
    w.Step();
    w->GetInput().QueueKey(engine::Key::P, false);
    w.Step();
    EXPECT_EQ(cam->Orthographic(), expected);
  }
}

}  // namespace
