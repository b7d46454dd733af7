#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/RenderSystem.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/OffscreenPicture.h"

using e2e_testing::UIState;

namespace {

// The game drawn offscreen at 540×960; only the frames read are drawn. The pictures stay
// in $TMPDIR/bottlelift-game-pictures/ for a person to look at.
class GameScreensPicture : public ::testing::Test {
 protected:
  // Runs undrawn until the condition holds.
  bool Until(const std::function<bool()>& done, double seconds = 30) {
    auto& render = p.w->System<engine::RenderSystem>();
    render.SetBackend(nullptr);
    const bool ok = g.RunUntil(done, seconds);
    render.SetBackend(p.backend.get());
    return ok;
  }
  bool Settled(UIState state) {
    auto& render = p.w->System<engine::RenderSystem>();
    render.SetBackend(nullptr);
    const bool ok = g.ReachState(state);
    render.SetBackend(p.backend.get());
    return ok;
  }
  void Save(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "bottlelift-game-pictures";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(p.img.SavePng(dir / (name + ".png"), error)) << error;
  }
  // The card's cream fills most of the middle of the screen (a line of text may cross it).
  bool CardInTheMiddle() {
    const engine::UIRect middle{e2e_testing::kW / 2.0f - 30, e2e_testing::kH / 2.0f - 30, 60, 60};
    return p.Share(middle, 0, [](glm::u8vec4 c) { return c.r > 220 && c.g > 210 && c.b > 180; }) >
           0.6f;
  }

  testing_support::LogCapture quiet;
  e2e_testing::Picture p;
  game_testing::ScopedSettingsStore settings{p.w.assets.get()};
  e2e_testing::GameDriver g{p.w, 0};
};

}  // namespace

// The tutorial in play, its win panel, the cover half-way down, the main menu, and the lost
// panel of the next level.
TEST_F(GameScreensPicture, PlayWinCoverMenuAndLoss) {
  ASSERT_TRUE(Settled(UIState::ActionPhase));
  p.Take();
  Save("level-in-play");
  EXPECT_FALSE(CardInTheMiddle()) << "the board, no panel";

  Until([&] { return g.Level()->LevelActive(); });
  auto& render = p.w->System<engine::RenderSystem>();
  render.SetBackend(nullptr);
  g.PlayToTheEnd();
  render.SetBackend(p.backend.get());
  ASSERT_TRUE(Settled(UIState::Finish));
  p.Take();
  Save("won-panel");
  EXPECT_TRUE(CardInTheMiddle());

  ASSERT_TRUE(g.TapControl("OnEndScreenBtnClick"));
  ASSERT_TRUE(Until([&] { return g.State() == UIState::LoadingScreen; }));
  render.SetBackend(nullptr);
  p.w.StepSeconds(0.18);  // the win panel fades, the cover is half-way down
  render.SetBackend(p.backend.get());
  p.Take();
  Save("cover-half-way");

  ASSERT_TRUE(Settled(UIState::Start));
  p.Take();
  Save("main-menu");
  EXPECT_TRUE(g.Active("Main Menu"));

  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(Until([&] { return g.Level() && g.Level()->LevelActive(); }));
  game::Level* level = g.Level();
  level->Lose();
  ASSERT_TRUE(Settled(UIState::Lose));
  p.Take();
  Save("lost-panel");
  EXPECT_TRUE(CardInTheMiddle());
}
