/*
 * Builds small scenes from JSON nodes and steps them to check an emoji that appears after a delay,
 * a billboard that copies the camera's rotation, and a named operation that starts a clip. Each
 * test owns its TestWorld, which supplies the assets and the clock, and the objects live in that
 * world. The order of calls matters: state is read before and after the step or call that should
 * change it, so a moved step can make a check pass or fail for the wrong reason.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Transform.h"
#include "engine/data/Operations.h"
#include "engine/render/Camera.h"
#include "game/common/Billboard.h"
#include "game/presentation/Emoji.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;

// The ids "target" and "sprite" are references, so the scene around this node must hold an object
// with the id "target"; the sprite is the node's own child.
json EmojiNode(float delay) {
  return {{"name", "Emoji"},
          {"children", json::array({{{"name", "Sprite"}, {"id", "sprite"}}})},
          {"components", json::array({{{"type", "Emoji"},
                                       {"fields",
                                        {{"_target", "target"},
                                         {"_sprite", "sprite"},
                                         {"_timeToEnableAfterStart", delay},
                                         {"_animation", nullptr}}}}})}};
}

// An emoji waits hidden: for its delay, or with none until Play; it then shows at the
// target and faces the camera.
TEST(SmallEffectsTest, EmojiShowsAtItsTargetAfterItsDelayOrWhenPlayed) {
  struct Case {
    float delay;
    bool shownAfterASecond;
  };
  // A delay of 0.5 s falls between the two samples at 0.3 s and 1.0 s. Both -1 and 0 mean that
  // time alone never shows the sprite, so zero is not "show at once".
  for (const Case c : {Case{0.5f, true}, Case{-1, false}, Case{0, false}}) {
    SCOPED_TRACE(c.delay);
    testing_support::TestWorld w;
    engine::Object* root = board_testing::Build(
        *w, {{"name", "Scene"},
             {"children",
              json::array(
                  {{{"name", "Target"}, {"id", "target"}, {"transform", {{"position", {2, 1, 4}}}}},
                   EmojiNode(c.delay)})}});
    engine::Object* emoji = &root->GetTransform().Find("Emoji")->GetObject();
    engine::Object* sprite = &emoji->GetTransform().Find("Sprite")->GetObject();
    EXPECT_FALSE(sprite->ActiveSelf());
    w.StepSeconds(0.3);
    EXPECT_FALSE(sprite->ActiveSelf());
    w.StepSeconds(0.7);
    EXPECT_EQ(sprite->ActiveSelf(), c.shownAfterASecond);
    // In the 0.5 s case the sprite is already visible here, so this also checks that Play leaves a
    // shown emoji shown.
    emoji->GetComponent<game::Emoji>()->Play();
    EXPECT_TRUE(sprite->ActiveSelf());
    EXPECT_EQ(emoji->GetTransform().Position(), glm::vec3(2, 1, 4));
    EXPECT_EQ(sprite->ActiveSelf(), true);
  }
}

// A billboard takes the main camera there when it is enabled; with none it does nothing
// until enabled again once a camera exists.
TEST(SmallEffectsTest, BillboardTurnsWithTheCameraItFoundWhenEnabled) {
  testing_support::TestWorld w;
  engine::Object* board = w->CreateObject("Board");
  auto* billboard = board->AddComponent<game::Billboard>();
  w.Step();
  EXPECT_EQ(billboard->MainCameraTransform(), nullptr);
  engine::Object* camera =
      board_testing::Build(*w, {{"name", "Camera"},
                                {"transform", {{"rotation", {30, 20, 0}}}},
                                {"components", json::array({game_testing::MainCamera()})}});
  w.Step();
  EXPECT_EQ(board->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)) << "not until re-enabled";
  // The camera is looked up on enabling, so only this off and on switch makes the billboard see
  // the camera built after it.
  billboard->SetEnabled(false);
  billboard->SetEnabled(true);
  w.Step();
  EXPECT_EQ(billboard->MainCameraTransform(), camera);
  const glm::quat want = camera->GetTransform().Rotation();
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared: close to 1 means equal orientation whatever the sign.
  EXPECT_GT(std::abs(glm::dot(board->GetTransform().Rotation(), want)), 0.9999f);
  // Turning the camera without re-enabling shows that the rotation is followed, not copied once.
  camera->GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(10, -40, 0))));
  w.Step();
  EXPECT_GT(std::abs(glm::dot(board->GetTransform().Rotation(), camera->GetTransform().Rotation())),
            0.9999f);
}

// An authored binding's "Play" starts the simple clip player on the same object.
TEST(SmallEffectsTest, LegacyAnimationPlayerPlaysTheDefaultClipWhenBound) {
  testing_support::TestWorld w;
  engine::Object* popUp = board_testing::Build(
      *w, {{"name", "Pop-up"},
           {"components",
            json::array({{{"type", "ClipPlayer"},
                          {"fields",
                           {{"_clip", "Animations/Boosted Pop-up"},
                            {"_clips", json::array()},
                            {"_playAutomatically", false},
                            {"_unscaledTime", false}}}},
                         {{"type", "LegacyAnimationPlayer"}, {"fields", json::object()}}})}});
  auto* clips = popUp->GetComponent<engine::ClipPlayer>();
  w.Step();
  EXPECT_FALSE(clips->IsPlaying());
  // The operation is found by name on the object. A false result means nothing handled it, and the
  // checks below would then be pointless.
  ASSERT_TRUE(engine::Operations::Instance().Invoke(*popUp, "Play"));
  EXPECT_TRUE(clips->IsPlaying());
  EXPECT_EQ(clips->PlayingClip(), clips->DefaultClip());
}

}  // namespace
