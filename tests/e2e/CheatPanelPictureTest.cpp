#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Toggle.h"
#include "game/data/DebugSwitches.h"
#include "game/debug/EzCheats.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/OffscreenPicture.h"

using e2e_testing::kH;
using e2e_testing::kW;
using e2e_testing::UIState;

namespace {

// The debug panel over a level, drawn offscreen; the pictures stay in
// $TMPDIR/bottlelift-game-pictures/ (cheat-panel.png, cheat-buttons.png).
class CheatPanelPicture : public ::testing::Test {
 protected:
  CheatPanelPicture() { game::DebugSwitches::SetEnabledFromCommandLine(true); }
  ~CheatPanelPicture() override { game::DebugSwitches::SetEnabledFromCommandLine(false); }
  testing_support::LogCapture quiet;
  e2e_testing::Picture p;
  game_testing::ScopedSettingsStore settings{p.w.assets.get()};
  e2e_testing::GameDriver g{p.w, 3};
};

engine::UIRect RectOfObject(engine::Object& o) {
  auto corners = engine::RectTransform::Of(o)->WorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

}  // namespace

// The open window darkens the level around a lit frame; the General tab's rows stand inside
// the frame, none past its edges.
TEST_F(CheatPanelPicture, TheOpenWindowHoldsItsRowsInsideTheFrame) {
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  game::EzCheats* cheats = game::EzCheats::Instance();
  ASSERT_TRUE(cheats);
  cheats->Open();
  p.Take();
  p.Save("bottlelift-game-pictures", "cheat-panel");
  engine::Object* frame =
      p.w->Find("Ez Cheats")->GetTransform().Find("Window/Frame")
          ? &p.w->Find("Ez Cheats")->GetTransform().Find("Window/Frame")->GetObject()
          : nullptr;
  ASSERT_TRUE(frame);
  const engine::UIRect f = RectOfObject(*frame);
  EXPECT_GE(f.x, 0);
  EXPECT_LE(f.Max().x, kW);
  engine::Transform* content = cheats->Tab("General")->Container();
  ASSERT_GT(content->ChildCount(), 10u);
  for (engine::Transform* row : content->Children()) {
    SCOPED_TRACE(row->GetObject().Name());
    const engine::UIRect r = RectOfObject(row->GetObject());
    EXPECT_GE(r.x, f.x);
    EXPECT_LE(r.Max().x, f.Max().x + 0.5f);
    EXPECT_GE(r.y, f.y);
    EXPECT_LE(r.Max().y, f.Max().y + 0.5f);
  }
  // Outside the frame the level shows through darkened.
  EXPECT_LT(e2e_testing::Luma(p.At({4, kH * 0.5f})), 110);
}

// With every switch on, the on-screen buttons stand at the screen's sides over the level,
// clear of the top band and of each other, with the frame counter under the head-up
// display.
TEST_F(CheatPanelPicture, TheOnScreenButtonsStandAtTheSides) {
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  game::EzCheats* cheats = game::EzCheats::Instance();
  cheats->Open();
  std::vector<engine::Toggle*> toggles;
  cheats->Tab("General")->GetObject().GetComponentsInChildren<engine::Toggle>(toggles);
  for (engine::Toggle* t : toggles) {
    const std::string text = t->GetObject().GetComponentInChildren<engine::TextLabel>()->Text();
    if (text == "Switch Prev/Next Level Buttons" || text == "Switch Lose Condition Mutators" ||
        text == "Switch Win/Lose Buttons" || text == "FPS") {
      t->SetIsOn(true);
    }
  }
  cheats->Close();
  p.w.StepFrames(6);
  p.Take();
  p.Save("bottlelift-game-pictures", "cheat-buttons");
  engine::Transform* group = cheats->GetTransform().Find("Cheat Buttons");
  std::vector<engine::UIRect> rects;
  for (engine::Transform* b : group->Children()) {
    SCOPED_TRACE(b->GetObject().Name());
    ASSERT_TRUE(b->GetObject().ActiveInHierarchy());
    const engine::UIRect r = RectOfObject(b->GetObject());
    EXPECT_TRUE(r.Max().x < kW * 0.3f || r.x > kW * 0.7f) << "at a side";
    EXPECT_LT(r.Max().y, kH * 0.88f) << "below the top band";
    EXPECT_GT(r.y, 0);
    for (const engine::UIRect& other : rects) {
      EXPECT_TRUE(r.Max().x <= other.x || other.Max().x <= r.x || r.Max().y <= other.y ||
                  other.Max().y <= r.y)
          << "no overlap";
    }
    rects.push_back(r);
    // Drawn: the pill's colour at its middle, not the level behind.
    const glm::u8vec4 c = p.At(r.Center() + glm::vec2(0, r.height * 0.3f));
    EXPECT_GT(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 40) << "a coloured pill";
  }
  const engine::UIRect fps = RectOfObject(cheats->GetTransform().Find("FPS")->GetObject());
  EXPECT_LT(fps.Max().y, kH * 0.88f);
}
