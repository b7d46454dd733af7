#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/GameDriver.h"
#include "tests/e2e/OffscreenPicture.h"

using e2e_testing::UIState;

namespace {

// The game drawn offscreen at 540×960; only the frames read are drawn. The pictures stay
// in $TMPDIR/bottlelift-game-pictures/ for a person to look at.
class GameScreensPicture : public ::testing::Test {
 protected:
  void Save(const std::string& name) { p.Save("bottlelift-game-pictures", name); }
  // The card's cream fills most of the middle of the screen (a line of text may cross it).
  bool CardInTheMiddle() {
    const engine::UIRect middle{e2e_testing::kW / 2.0f - 30, e2e_testing::kH / 2.0f - 30, 60, 60};
    return p.Share(middle, 0, [](glm::u8vec4 c) { return c.r > 220 && c.g > 210 && c.b > 180; }) >
           0.6f;
  }

  testing_support::LogCapture quiet;
  e2e_testing::Picture p;
  game_testing::ScopedSettingsStore settings{p.w.assets.get()};
  e2e_testing::GameDriver g{p.w, 3};  // the first regular level
};

}  // namespace

// The first regular level in play, its win panel, the cover half-way down, the main menu,
// and the lost panel of the next level.
TEST_F(GameScreensPicture, PlayWinCoverMenuAndLoss) {
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  p.Take();
  Save("level-in-play");
  EXPECT_FALSE(CardInTheMiddle()) << "the board, no panel";

  g.RunUntil([&] { return g.Level()->LevelActive(); });
  g.PlayToTheEnd();
  ASSERT_TRUE(g.ReachState(UIState::Finish));
  p.Take();
  Save("won-panel");
  EXPECT_TRUE(CardInTheMiddle());

  ASSERT_TRUE(g.TapControl("OnEndScreenBtnClick"));
  ASSERT_TRUE(g.RunUntil([&] { return g.State() == UIState::LoadingScreen; }));
  p.w.StepSeconds(0.18);  // the win panel fades, the cover is half-way down
  p.Take();
  Save("cover-half-way");

  ASSERT_TRUE(g.ReachState(UIState::Start));
  p.Take();
  Save("main-menu");
  EXPECT_TRUE(g.Active("Main Menu"));

  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  game::Level* level = g.Level();
  level->Lose();
  ASSERT_TRUE(g.ReachState(UIState::Lose));
  p.Take();
  Save("lost-panel");
  EXPECT_TRUE(CardInTheMiddle());
}
