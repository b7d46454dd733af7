#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "game/flow/MovesTracker.h"
#include "game/presentation/LevelFraming.h"
#include "game/ui/UIWinScreen.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/OffscreenPicture.h"

using e2e_testing::UIState;

namespace {

// The end screens drawn offscreen on a small phone, a tall one and a tablet, in English and
// in each screen's longest language ("longest": every label is checked in every language
// and the one whose texts run longest is drawn), and on the tall phone in the languages of
// other scripts; only the frames read are drawn. The pictures stay in
// $TMPDIR/bottlelift-game-pictures/ as win-screen-WxH.png, win-coins-WxH.png,
// lose-no-space-WxH.png and lose-no-moves-WxH.png (-CODE after the size for a language).
struct Size {
  int w, h;
  std::string language = "en";
  std::string Name() const {
    return std::to_string(w) + "x" + std::to_string(h) + (language == "en" ? "" : "_" + language);
  }
};
void PrintTo(const Size& s, std::ostream* os) {
  *os << s.Name();
}

class EndScreensPicture : public ::testing::TestWithParam<Size> {
 protected:
  EndScreensPicture() : p(GetParam().w, GetParam().h) {
    if (GetParam().language != "longest") {
      EXPECT_TRUE(p.w->L10n().SetLanguage(GetParam().language));
    }
  }
  // For the longest language: every label of the screen at `path` fits in every language,
  // and the screen is shown in its longest.
  void ShowTheLanguageOf(const char* path) {
    if (GetParam().language != "longest") return;
    engine::Transform* screen = p.w->Find("Canvas")->GetTransform().Find(path);
    ASSERT_TRUE(screen) << path;
    const std::string longest = p.ExpectTextsFitInEveryLanguage(screen->GetObject());
    std::printf("longest language of %s at %dx%d: %s\n", path, GetParam().w, GetParam().h,
                longest.c_str());
    ASSERT_TRUE(p.w->L10n().SetLanguage(longest));
    p.w.Step();
  }
  void Save(const std::string& name) {
    const Size& s = GetParam();
    const std::string& shown = p.w->L10n().CurrentLanguage();
    p.Save("bottlelift-game-pictures", name + "-" + std::to_string(s.w) + "x" +
                                           std::to_string(s.h) +
                                           (shown == "en" ? "" : "-" + shown));
  }
  // Every label on the screen at `path` under the canvas holds its text.
  void ExpectTextsFit(const char* path) {
    engine::Transform* screen = p.w->Find("Canvas")->GetTransform().Find(path);
    ASSERT_TRUE(screen) << path;
    p.ExpectTextsFit(screen->GetObject());
  }
  engine::UIRect Rect(std::initializer_list<const char*> path) { return p.RectOf(path); }
  // Whole inside the screen.
  void ExpectOnScreen(const engine::UIRect& r, const char* what) {
    EXPECT_GE(r.x, 0) << what;
    EXPECT_GE(r.y, 0) << what;
    EXPECT_LE(r.Max().x, GetParam().w) << what;
    EXPECT_LE(r.Max().y, GetParam().h) << what;
  }
  static bool Inside(const engine::UIRect& inner, const engine::UIRect& outer) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.Max().x <= outer.Max().x + 1 &&
           inner.Max().y <= outer.Max().y + 1;
  }
  // The card in the middle of the screen, drawn in cream; the ribbon over its top edge.
  void ExpectCard(const engine::UIRect& card, const engine::UIRect& ribbon) {
    ExpectOnScreen(card, "card");
    EXPECT_NEAR(card.Center().x, GetParam().w / 2.0f, 1);
    EXPECT_NEAR(card.Center().y, GetParam().h / 2.0f, GetParam().h * 0.05f);
    ExpectOnScreen(ribbon, "ribbon");
    EXPECT_LT(ribbon.y, card.Max().y);
    EXPECT_GT(ribbon.Max().y, card.Max().y) << "over the card's top edge";
    const glm::u8vec4 cream = p.At({card.x + 12, card.Center().y});
    EXPECT_TRUE(cream.r > 230 && cream.g > 225 && cream.b > 200)
        << int(cream.r) << "," << int(cream.g) << "," << int(cream.b);
  }

  // Behind the card: one even shade over the whole screen, no band with an edge, and the
  // board the camera rests on whole on the screen (no cell, tape or digit cut by its edge).
  void ExpectAFinishedBackdrop(std::initializer_list<const char*> backdrop, game::Level& level) {
    const engine::UIRect shade = Rect(backdrop);
    EXPECT_LE(shade.x, 0);
    EXPECT_LE(shade.y, 0);
    EXPECT_GE(shade.Max().x, GetParam().w);
    EXPECT_GE(shade.Max().y, GetParam().h) << "the shade reaches the top";
    for (const glm::vec3& corner : game::PlayfieldCorners(level.GetObject())) {
      const glm::vec2 s = p.OnScreen(corner);
      EXPECT_TRUE(s.x >= 0 && s.x <= GetParam().w && s.y >= 0 && s.y <= GetParam().h)
          << "a part of the board cut by the screen's edge at " << s.x << "," << s.y;
    }
  }

  testing_support::LogCapture quiet;
  e2e_testing::Picture p;
  game_testing::ScopedSettingsStore settings{p.w.assets.get()};
};

}  // namespace

// The win screen once its continue control is up, then in the middle of the coin flight:
// card, ribbon, count, coin icon and the green control inside the card over a finished
// backdrop; the coins spread around the icon and on the way to the counter, all on screen.
TEST_P(EndScreensPicture, TheWinScreenBeforeAndDuringTheCoinFlight) {
  e2e_testing::GameDriver g{p.w, 3};
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  g.PlayToTheEnd();
  ASSERT_TRUE(g.RunUntil([&] { return g.State() == UIState::Finish; }, 5));
  p.w.StepSeconds(2);
  // The board as it was framed, in the language the level began in: a caption of another
  // language moves the tapes counter, which the framing only follows at the next level.
  ExpectAFinishedBackdrop({"Win Screen", "Backdrop"}, *g.Level());
  ShowTheLanguageOf("Win Screen");
  p.Take();
  Save("win-screen");
  const engine::UIRect card = Rect({"Win Screen", "Card"});
  ExpectCard(card, Rect({"Win Screen", "Card", "Ribbon"}));
  const engine::UIRect button = Rect({"Win Screen", "Card", "Continue"});
  const engine::UIRect icon = Rect({"Win Screen", "Card", "Coins Icon"});
  const engine::UIRect count = Rect({"Win Screen", "Card", "Levels Counter"});
  const engine::UIRect star = Rect({"Win Screen", "Card", "Star"});
  for (const auto* r : {&button, &icon, &count, &star}) EXPECT_TRUE(Inside(*r, card));
  ExpectTextsFit("Win Screen");
  EXPECT_GT(star.y, count.Max().y) << "star, count, coin, control from the top down";
  EXPECT_GT(count.y, icon.Max().y);
  EXPECT_GT(icon.y, button.Max().y);
  const glm::u8vec4 body = p.At({button.x + button.width * 0.08f, button.Center().y});
  EXPECT_TRUE(body.g > 150 && body.r < 110 && body.b < 130)
      << int(body.r) << "," << int(body.g) << "," << int(body.b);
  const glm::u8vec4 coin = p.At(icon.Center() + glm::vec2(-icon.width * 0.3f, 0));
  EXPECT_TRUE(coin.r > 200 && coin.g > 130 && coin.b < 110)
      << int(coin.r) << "," << int(coin.g) << "," << int(coin.b);

  ASSERT_TRUE(g.TapEndScreenControl());
  p.w.StepSeconds(1.1);  // coins spread, the first ones on their way up
  p.Take();
  Save("win-coins");
  game::UIWinScreen* screen = game::UIWinScreen::Instance();
  ASSERT_FALSE(screen->Coins().empty());
  int gold = 0;
  for (const auto& flying : screen->Coins()) {
    ASSERT_TRUE(flying.Coin);
    const auto corners = engine::RectTransform::Of(*flying.Coin)->WorldCorners();
    const engine::UIRect r{corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                           corners[2].y - corners[0].y};
    ExpectOnScreen(r, "a coin");
    const glm::u8vec4 c = p.At(r.Center() + glm::vec2(-r.width * 0.3f, 0));
    gold += c.r > 200 && c.g > 130 && c.b < 110;
  }
  EXPECT_GE(gold, static_cast<int>(screen->Coins().size()) / 2) << "the coins are drawn";
}

// Both lose screens: the card, the caption inside it, and for the full tray the blue retry
// control under the caption.
TEST_P(EndScreensPicture, BothLoseScreens) {
  e2e_testing::LimitedByMoves("Medium", 40)(*p.w.assets);
  e2e_testing::GameDriver g{p.w, 3};
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  g.Level()->Lose();  // as when the tray is full
  ASSERT_TRUE(g.RunUntil([&] { return g.State() == UIState::Lose; }, 5));
  p.w.StepSeconds(1);
  ExpectAFinishedBackdrop({"Lose Screens", "No Space Left", "Backdrop"}, *g.Level());
  ShowTheLanguageOf("Lose Screens/No Space Left");
  p.Take();
  Save("lose-no-space");
  const engine::UIRect card = Rect({"Lose Screens", "No Space Left", "Card"});
  ExpectCard(card, Rect({"Lose Screens", "No Space Left", "Card", "Ribbon"}));
  const engine::UIRect caption = Rect({"Lose Screens", "No Space Left", "Card", "Caption"});
  const engine::UIRect retry = Rect({"Lose Screens", "No Space Left", "Card", "Retry"});
  EXPECT_TRUE(Inside(caption, card));
  EXPECT_TRUE(Inside(retry, card));
  EXPECT_GT(caption.y, retry.Max().y);
  ExpectTextsFit("Lose Screens/No Space Left");
  const glm::u8vec4 blue = p.At({retry.x + retry.width * 0.08f, retry.Center().y});
  EXPECT_TRUE(blue.b > 180 && blue.r < 100)
      << int(blue.r) << "," << int(blue.g) << "," << int(blue.b);

  // The limit screen of the same level, its moves used up.
  ASSERT_TRUE(g.TapEndScreenControl());
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  for (int i = 0; i < g.Level()->Moves(); ++i) game::MovesTracker::Instance()->EmulateMove();
  ASSERT_TRUE(g.RunUntil([&] { return g.State() == UIState::Lose; }, 5));
  p.w.StepSeconds(1);
  ShowTheLanguageOf("Lose Screens/Limit Reached");
  p.Take();
  Save("lose-no-moves");
  const engine::UIRect limitCard = Rect({"Lose Screens", "Limit Reached", "Card"});
  ExpectCard(limitCard, Rect({"Lose Screens", "Limit Reached", "Card", "Ribbon"}));
  EXPECT_TRUE(Inside(Rect({"Lose Screens", "Limit Reached", "Card", "Caption"}), limitCard));
  EXPECT_TRUE(Inside(Rect({"Lose Screens", "Limit Reached", "Card", "Hint"}), limitCard));
  ExpectTextsFit("Lose Screens/Limit Reached");
  const engine::UIRect dial = Rect({"Lose Screens", "Limit Reached", "Card", "Empty Dial"});
  const glm::u8vec4 ring = p.At({dial.x + dial.width * 0.04f, dial.Center().y});
  EXPECT_TRUE(ring.r > 180 && ring.g < 110)
      << int(ring.r) << "," << int(ring.g) << "," << int(ring.b);
}

INSTANTIATE_TEST_SUITE_P(Phones, EndScreensPicture,
                         ::testing::Values(Size{540, 960}, Size{1080, 2400}, Size{1536, 2048},
                                           Size{540, 960, "longest"}, Size{1080, 2400, "longest"},
                                           Size{1536, 2048, "longest"}, Size{1080, 2400, "ru"},
                                           Size{1080, 2400, "ja"}, Size{1080, 2400, "ko"}),
                         [](const auto& info) { return info.param.Name(); });
