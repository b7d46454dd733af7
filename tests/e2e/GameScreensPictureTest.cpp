#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/RectTransform.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/OffscreenPicture.h"

using e2e_testing::UIState;

namespace {

// The game drawn offscreen at 540×960; only the frames read are drawn. The pictures stay
// in $TMPDIR/bottlelift-game-pictures/ for a person to look at.
class GameScreensPicture : public ::testing::Test {
 protected:
  void Save(const std::string& name) { p.Save("bottlelift-game-pictures", name); }
  // An end screen's card stands in the middle of the screen, its cream drawn along its
  // empty left margin.
  bool CardInTheMiddle() {
    for (const char* screen :
         {"Win Screen", "Lose Screens/No Space Left", "Lose Screens/Limit Reached"}) {
      engine::Transform* t = FindPanel(screen);
      if (!t || !t->GetObject().ActiveInHierarchy()) continue;
      const engine::UIRect card = RectOfCard(*t);
      if (!card.Contains({e2e_testing::kW / 2.0f, e2e_testing::kH / 2.0f})) return false;
      const engine::UIRect margin{card.x + 6, card.y + card.height * 0.3f, 18, card.height * 0.4f};
      return p.Share(margin, 0, [](glm::u8vec4 c) { return c.r > 220 && c.g > 210 && c.b > 180; }) >
             0.9f;
    }
    return false;
  }
  engine::Transform* FindPanel(const char* name) {
    engine::Object* canvas = p.w->Find("Canvas");
    return canvas ? canvas->GetTransform().Find(name) : nullptr;
  }
  static engine::UIRect RectOfCard(engine::Transform& screen) {
    engine::Transform* card = screen.Find("Card");
    if (!card) return {};
    const auto corners = engine::RectTransform::Of(card->GetObject())->WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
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

  ASSERT_TRUE(g.TapEndScreenControl());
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
