#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/debug/CameraSwitcher.h"
#include "game/debug/CheatHandCursor.h"
#include "game/debug/CheatHandCursorV2.h"
#include "game/debug/FailPopup.h"
#include "game/debug/UIFps.h"
#include "game/presentation/CameraController.h"
#include "tests/e2e/CheatGame.h"

using e2e_testing::CheatGame;
using e2e_testing::UIState;

namespace {

// A level in play with the recording aids allowed.
struct InLevel : CheatGame {
  explicit InLevel(bool allowed = true) : CheatGame(3, allowed) {
    EXPECT_TRUE(ReachState(UIState::Start));
    EXPECT_TRUE(TapControl("OnStartGameClick"));
    EXPECT_TRUE(ReachState(UIState::ActionPhase));
  }
  engine::Object* Tools() {
    auto* switcher = w->FindObjectOfType<game::CameraSwitcher>(true);
    return switcher ? &switcher->GetObject() : nullptr;
  }
  void Keys(std::initializer_list<engine::Key> keys) {
    for (engine::Key k : keys) w->GetInput().QueueKey(k, true);
    w.Step();
    for (engine::Key k : keys) w->GetInput().QueueKey(k, false);
    w.Step();
  }
};

}  // namespace

// The hotkeys play the staged failure, input held until its second clip has played, and
// spawn the sparkle at its spot; without the switch they are not there at all.
TEST(CreativeToolsTest, HotkeysPlayTheFailMomentAndSpawnTheEffect) {
  {
    InLevel g(false);
    ASSERT_TRUE(g.Tools());
    EXPECT_FALSE(g.Tools()->ActiveSelf());
    g.Keys({engine::Key::F2});
    EXPECT_TRUE(game::Player::Instance()->ControlsActive()) << "a player's F2 does nothing";
  }
  InLevel g;
  game::Player* player = game::Player::Instance();
  ASSERT_TRUE(player->ControlsActive());
  engine::Transform* card = g.Tools()->GetTransform().Find("Fail Canvas/Fail Popup/Card");
  ASSERT_TRUE(card);
  EXPECT_FALSE(card->GetObject().ActiveSelf()) << "hidden until it pops up";
  g.Keys({engine::Key::F2});
  EXPECT_FALSE(player->ControlsActive());
  g.w.StepSeconds(0.2);
  EXPECT_TRUE(card->GetObject().ActiveSelf());
  // 0.35 s in, 1 s shown, 0.25 s out.
  g.w.StepSeconds(1.3);
  EXPECT_FALSE(player->ControlsActive()) << "still playing";
  ASSERT_TRUE(g.RunUntil([&] { return player->ControlsActive(); }, 0.5));
  EXPECT_FALSE(card->GetObject().ActiveSelf());

  engine::Transform* spot = g.Tools()->GetTransform().Find("Vfx Spot");
  const size_t before = spot->ChildCount();
  g.Keys({engine::Key::F3});
  ASSERT_EQ(spot->ChildCount(), before + 1);
  engine::Transform* effect = spot->GetChild(before);
  EXPECT_EQ(effect->Position(), spot->Position());
  EXPECT_EQ(effect->Rotation(), glm::quat(1, 0, 0, 0));
}

// The camera keys: back from the start picks the last pose, back and next together only go
// back, and the default key returns to the level's own pose without moving the index.
TEST(CreativeToolsTest, CameraKeysWalkThePosesAndReturnToTheLevelPose) {
  InLevel g;
  auto* switcher = g.Tools()->GetComponent<game::CameraSwitcher>();
  engine::Camera* camera = game::CameraController::Instance()->Camera();
  engine::Transform* rig = camera->GetTransform().Parent();
  EXPECT_EQ(switcher->CurrentCameraIdx(), -1);
  g.Keys({engine::Key::A});
  EXPECT_EQ(switcher->CurrentCameraIdx(), 1) << "the last of two poses";
  g.w.StepSeconds(3);
  const glm::vec3 high = g.Tools()->GetTransform().Find("High Pose")->Position();
  EXPECT_LT(glm::distance(rig->Position(), high), 0.5f) << "the rig flew there";
  EXPECT_NEAR(camera->FieldOfView(), 50, 0.5f);
  g.Keys({engine::Key::A, engine::Key::D});
  EXPECT_EQ(switcher->CurrentCameraIdx(), 0) << "only back";
  g.Keys({engine::Key::S});
  EXPECT_EQ(switcher->CurrentCameraIdx(), 0);
  g.w.StepSeconds(3);
  const game::CameraConfig& ap = g.Level()->LevelCameraSettings()->APCameraConfig();
  EXPECT_LT(glm::distance(rig->Position(), ap.Location->GetTransform().Position()), 0.5f);
  EXPECT_NEAR(camera->FieldOfView(), ap.Fov, 0.5f);
}

// The hands follow the first touch (the screen origin with none); the first shrinks while
// pressed, the second shows only while pressed. The frame counter writes every fifth frame
// that frame's own rate.
TEST(CreativeToolsTest, HandsFollowTheFingerAndTheCounterShowsEveryFifthFrame) {
  InLevel g;
  auto* hand = g.Panel().GetComponentInChildren<game::CheatHandCursor>(true);
  auto* hand2 = g.Panel().GetComponentInChildren<game::CheatHandCursorV2>(true);
  hand->SwitchVisibility();
  hand2->SwitchVisibility();
  engine::Transform* cursor = hand->GetTransform().Find("Cursor");
  engine::Transform* cursor2 = hand2->GetTransform().Find("Cursor");
  auto* fade = hand2->GetObject().GetComponent<engine::CanvasGroup>();
  g.w.Step();
  EXPECT_EQ(glm::vec2(cursor->Position()), glm::vec2(0)) << "no touch: the origin";
  EXPECT_EQ(fade->Alpha(), 0) << "becoming visible shows nothing before a press";

  auto& input = g.w->GetInput();
  input.QueueTouch(0, engine::TouchPhase::Began, {200, 300});
  g.w.Step();
  input.QueueTouch(0, engine::TouchPhase::Moved, {220, 340});
  g.w.StepSeconds(0.5);
  EXPECT_EQ(glm::vec2(cursor->Position()), glm::vec2(220, 340));
  EXPECT_EQ(glm::vec2(cursor2->Position()), glm::vec2(220, 340));
  EXPECT_NEAR(cursor->LocalScale().x, 0.8f, 1e-3) << "pressed";
  EXPECT_NEAR(fade->Alpha(), 1, 1e-3);
  input.QueueTouch(0, engine::TouchPhase::Ended, {220, 340});
  g.w.StepSeconds(0.5);
  EXPECT_NEAR(cursor->LocalScale().x, 1, 1e-3) << "released";
  EXPECT_NEAR(fade->Alpha(), 0, 1e-3);

  hand2->SwitchVisibility();
  input.QueueTouch(0, engine::TouchPhase::Began, {10, 10});
  g.w.StepSeconds(0.5);
  EXPECT_EQ(fade->Alpha(), 0) << "hidden: presses show nothing";
  input.QueueTouch(0, engine::TouchPhase::Ended, {10, 10});
  g.w.Step();

  auto* fps = g.Panel().GetComponentInChildren<game::UIFps>(true);
  fps->GetObject().SetActive(true);
  auto* label = fps->GetObject().GetComponent<engine::TextLabel>();
  while (g.w->GetTime().FrameCount() % 5 != 4) g.w.Step();
  g.w.Step(1.0f / 64);  // a frame whose count is a multiple of 5
  EXPECT_EQ(label->Text(), "Fps: 64");
  g.w.Step(1.0f / 16);
  EXPECT_EQ(label->Text(), "Fps: 64") << "only every fifth frame";
  for (int i = 0; i < 3; ++i) g.w.Step(1.0f / 64);
  g.w.Step(1.0f / 32);
  EXPECT_EQ(label->Text(), "Fps: 32") << "that frame alone, not an average";
}
