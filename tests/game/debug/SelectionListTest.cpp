#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/ui/RectTransform.h"
#include "game/debug/SelectionButton.h"
#include "game/debug/SelectionGroupScrollRect.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/game/flow/UIFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

using ui_testing::Component;
using ui_testing::json;

json Choice(int i, bool selectable) {
  const std::string name = "Choice " + std::to_string(i);
  return {{"name", name},
          {"id", "choice" + std::to_string(i)},
          {"components",
           {ui_testing::AnchoredRect({0, 0.5}, {150 + 300 * i, 0}, {280, 200}), Component("Image"),
            Component("Button"),
            Component("SelectionButton", {{"_icon", nullptr},
                                          {"_groupScrollRect", "viewport"},
                                          {"isSelectable", selectable}})}}};
}

// A 600-unit window over a strip of four 300-unit choices (1200 units), the third one not
// selectable; the strip starts 200 units off its left edge so that initialising it moves
// it back. The pointer is driven frame by frame like a finger.
struct Strip {
  testing_support::LogCapture quiet;
  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings{w.assets.get()};
  engine::RecordingHaptics* haptics = nullptr;
  game::SelectionGroupScrollRect* group = nullptr;
  std::vector<game::SelectionButton*> choices;
  engine::RectTransform* content = nullptr;

  Strip() {
    auto recording = std::make_unique<engine::RecordingHaptics>();
    haptics = recording.get();
    w->System<engine::HapticsSystem>().SetBackend(std::move(recording));
    board_testing::Build(*w, {{"template", "Templates/Core/Haptic Manager"}});
    json strip = {
        {"name", "Content"},
        {"id", "content"},
        {"components",
         {ui_testing::AnchoredRect({0, 0.5}, {800, 0}, {1200, 200}),
          Component("Image", {{"_color", {1, 1, 1, 0.1}}})}},
        {"children", {Choice(0, true), Choice(1, true), Choice(2, false), Choice(3, true)}}};
    engine::Object* root = board_testing::Build(
        *w, {{"name", "Canvas"},
             {"components", {ui_testing::FullRect(), Component("Canvas")}},
             {"children",
              {{{"name", "Viewport"},
                {"id", "viewport"},
                {"components",
                 {ui_testing::AnchoredRect({0.5, 0.5}, {0, 0}, {600, 200}),
                  Component("SelectionGroupScrollRect", {{"content", "content"},
                                                         {"viewport", "viewport"},
                                                         {"scrollThreshold", 20}})}},
                {"children", {strip}}}}}});
    group = root->GetComponentInChildren<game::SelectionGroupScrollRect>();
    content = board_testing::Find<engine::RectTransform>(root, "Content");
    for (int i = 0; i < 4; ++i) {
      choices.push_back(
          board_testing::Find<game::SelectionButton>(root, "Choice " + std::to_string(i)));
    }
    w.Step();
    group->Initialize();
    for (auto* c : choices) c->Initialize(choices);
    w.Step();
  }
  glm::vec2 Centre(game::SelectionButton* b) {
    const auto c = engine::RectTransform::Of(b->GetObject())->WorldCorners();
    return glm::vec2(c[0] + c[2]) * 0.5f;
  }
  float StripX() { return content->GetTransform().LocalPosition().x; }
  float PixelsPerUnit() { return content->GetTransform().Parent()->LossyScale().x; }
  // Down on a choice, along the way in steps of 5 pixels, then up; settles the tweens.
  void Press(game::SelectionButton* b, float travelX, float travelY = 0) {
    const glm::vec2 from = Centre(b);
    auto& input = w->GetInput();
    input.QueuePointerDown(from);
    w.Step();
    const int steps = static_cast<int>(std::max(std::abs(travelX), std::abs(travelY)) / 5);
    for (int i = 1; i <= steps; ++i) {
      input.QueuePointerMove(from + glm::vec2(travelX, travelY) * (static_cast<float>(i) / steps));
      w.Step();
    }
    input.QueuePointerUp(from + glm::vec2(travelX, travelY));
    w.Step();
    w.StepSeconds(0.3);
  }
};

}  // namespace

// Initialising puts the strip's left edge on the window's and works out the two limits:
// the strip's right edge on the window's right edge, and its left edge on the window's
// left edge. A second call changes nothing.
TEST(SelectionListTest, InitialisingAlignsTheStripAndSetsItsLimits) {
  Strip s;
  EXPECT_FLOAT_EQ(s.StripX(), 300) << "left edges together: -300 + half the strip";
  EXPECT_FLOAT_EQ(s.content->Size().x, 1200) << "width kept";
  EXPECT_FLOAT_EQ(s.group->MinScrollCoordX(), -300);
  EXPECT_FLOAT_EQ(s.group->MaxScrollCoordX(), 300);
  s.content->GetTransform().SetLocalPosition({0, 0, 0});
  s.group->Initialize();
  EXPECT_FLOAT_EQ(s.StripX(), 0) << "initialised once only";
}

// A press that stays selects on release, grows the choice and deselects the other; one
// that travels past the threshold drags the strip with the finger and selects nothing.
TEST(SelectionListTest, APressThatStaysSelectsOneThatTravelsScrolls) {
  Strip s;
  s.Press(s.choices[0], 8);  // a wobble under the threshold
  EXPECT_TRUE(s.choices[0]->IsSelected());
  EXPECT_NEAR(s.choices[0]->GetTransform().LocalScale().x, 1.15f, 1e-3);
  EXPECT_FLOAT_EQ(s.StripX(), 300) << "no scroll";
  ASSERT_EQ(s.haptics->Played().size(), 1u) << "the press answers";
  EXPECT_EQ(s.haptics->Played()[0], engine::HapticTypes::LightImpact);

  s.Press(s.choices[1], 0);
  EXPECT_TRUE(s.choices[1]->IsSelected());
  EXPECT_FALSE(s.choices[0]->IsSelected());
  EXPECT_NEAR(s.choices[0]->GetTransform().LocalScale().x, 1.0f, 1e-3) << "back to its size";

  const float before = s.StripX();
  s.Press(s.choices[3], -150, 30);
  EXPECT_FALSE(s.choices[3]->IsSelected()) << "a drag selects nothing";
  EXPECT_TRUE(s.choices[1]->IsSelected());
  // The threshold is crossed a few pixels in, so the strip follows the rest of the way.
  EXPECT_NEAR(s.StripX(), before - 150 / s.PixelsPerUnit(), 30 / s.PixelsPerUnit());
  EXPECT_FLOAT_EQ(s.content->GetTransform().LocalPosition().y, 0) << "never vertically";
  EXPECT_FALSE(s.group->IsScrolling()) << "the release stops it";

  // Released again, the selected choice grows back to its selected size.
  s.choices[1]->GetTransform().SetLocalScale(glm::vec3(1));
  s.Press(s.choices[1], 0);
  EXPECT_NEAR(s.choices[1]->GetTransform().LocalScale().x, 1.15f, 1e-3);
}

// The strip stops at the window's edges however far the finger goes.
TEST(SelectionListTest, TheStripStopsAtTheWindowEdges) {
  Strip s;
  s.Press(s.choices[0], -1000);
  EXPECT_FLOAT_EQ(s.StripX(), s.group->MinScrollCoordX());
  s.Press(s.choices[1], 1000);
  EXPECT_FLOAT_EQ(s.StripX(), s.group->MaxScrollCoordX());
}

// A choice that cannot be selected never is, never buzzes, and still drags the strip.
TEST(SelectionListTest, AnUnselectableChoiceStillDrags) {
  Strip s;
  s.Press(s.choices[2], 0);
  EXPECT_FALSE(s.choices[2]->IsSelected());
  EXPECT_NEAR(s.choices[2]->GetTransform().LocalScale().x, 1.0f, 1e-3);
  EXPECT_TRUE(s.haptics->Played().empty());
  s.Press(s.choices[2], -100);
  EXPECT_LT(s.StripX(), 300);
}
