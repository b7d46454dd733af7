#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/presentation/LevelFraming.h"
#include "game/tutorial/Tutorial.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/OffscreenPicture.h"

using e2e_testing::kH;
using e2e_testing::kW;
using e2e_testing::UIState;

namespace {

bool Overlap(const engine::UIRect& a, const engine::UIRect& b) {
  return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

// Where the camera shows an object of the board: the box round its drawn meshes.
engine::UIRect ScreenBounds(e2e_testing::Picture& p, const engine::Object& o) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const glm::vec3& corner : game::PlayfieldCorners(o)) {
    const glm::vec2 s = p.OnScreen(corner);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The first lesson drawn offscreen, one picture per stage in
// $TMPDIR/bottlelift-game-pictures/ (tutorial-tap.png, tutorial-tie.png, tutorial-clear.png).
class TutorialPicture : public ::testing::Test {
 protected:
  // Members are built in declaration order, so p must stay above settings and g, which both use
  // its world.
  explicit TutorialPicture(int savedLevel = 0) : g(p.w, savedLevel) {}
  testing_support::LogCapture quiet;
  e2e_testing::Picture p;
  game_testing::ScopedSettingsStore settings{p.w.assets.get()};
  e2e_testing::GameDriver g;

  // Gives the first active stage in list order, or null when none is active. It dereferences the
  // tutorial instance, so waits that may start before one exists test Instance() first.
  game::TutorialStage* Shown() {
    for (auto& stage : game::Tutorial::Instance()->Stages()) {
      if (stage && stage->GetObject().ActiveSelf()) return stage.Get();
    }
    return nullptr;
  }
  // Samples every second pixel both ways, so a 60 by 40 area gives 30 * 20 = 600 samples. An empty
  // area returns 0, which reads as dark.
  int MeanLuma(const engine::UIRect& r) {
    long sum = 0, n = 0;
    for (float y = r.y; y < r.y + r.height; y += 2)
      for (float x = r.x; x < r.x + r.width; x += 2, ++n) sum += e2e_testing::Luma(p.At({x, y}));
    return n ? static_cast<int>(sum / n) : 0;
  }
  // Corners 0 and 2 are opposite: (10, 20) and (110, 60) give x 10, y 20, width 100, height 40.
  engine::UIRect RectOf(engine::Object& o) {
    auto c = engine::RectTransform::Of(o)->WorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
};

class BoosterLessonPicture : public TutorialPicture {
 protected:
  BoosterLessonPicture() : TutorialPicture(2) {}
};

}  // namespace

// The tap stage lights the board through its cut-out and darkens the rest, with the hand
// drawn at the bottle; the tie stage darkens everything under its hint; the last stage
// shows its hint alone.
TEST_F(TutorialPicture, EachStageDrawsItsShadeHandAndHint) {
  ASSERT_TRUE(g.RunUntil([&] { return game::Tutorial::Instance() && Shown(); }, 5));
  p.w.StepSeconds(1);
  p.Take();
  p.Save("bottlelift-game-pictures", "tutorial-tap");
  game::TutorialStage* tap = Shown();
  const engine::UIRect hole = RectOf(tap->CutOutMask()->GetObject());
  engine::Transform* hintCard = tap->GetObject().GetTransform().Find("Hint");
  ASSERT_TRUE(hintCard);
  const engine::UIRect hint = RectOf(hintCard->GetObject());
  // The shade: the strip under the belt is dark, the board inside the hole is not.
  EXPECT_LT(MeanLuma({0, 0, (float)kW, kH * 0.08f}), 90) << "shaded outside the hole";
  EXPECT_GT(MeanLuma({hole.x + 30, hole.y + 30, hole.width - 60, 40}), 130)
      << "the board shows through the hole";
  EXPECT_GT(p.Share(hint, 20, [](glm::u8vec4 c) { return c.r > 220 && c.g > 210; }), 0.5f)
      << "the hint card";
  const glm::vec3 hand = tap->StageHand()->GetTransform().Position();
  EXPECT_TRUE(hand.x > hole.x && hand.x < hole.Max().x && hand.y > hole.y && hand.y < hole.Max().y)
      << "the hand points into the hole";

  game::Level* level = g.Level();
  game::Bottle* b = board_testing::NextBottle(*level->BaseTray(), *level->TapesLine());
  ASSERT_TRUE(p.w.TapWorldPoint(b->GetTransform().Position() + glm::vec3(0, 0.6f, 0)));
  ASSERT_TRUE(g.RunUntil([&] { return Shown() != nullptr; }, 3));
  p.w.StepSeconds(0.5);
  p.Take();
  p.Save("bottlelift-game-pictures", "tutorial-tie");
  const engine::UIRect trayHole = RectOf(Shown()->CutOutMask()->GetObject());
  EXPECT_LT(MeanLuma({0, trayHole.Max().y + 10, (float)kW, 60}), 90)
      << "the board above the tray is shaded";
  const engine::UIRect tray = ScreenBounds(p, g.Level()->BaseTray()->GetObject());
  EXPECT_TRUE(trayHole.Contains(tray.Center())) << "the tray shows through";
  EXPECT_GT(MeanLuma({tray.x + 10, tray.Center().y - 4, tray.width - 20, 8}), 150)
      << "its cells lit";

  ASSERT_TRUE(g.TapControl("ProgressStage"));
  p.w.StepSeconds(0.2);
  p.Take();
  p.Save("bottlelift-game-pictures", "tutorial-clear");
  engine::Transform* lastHint = Shown()->GetObject().GetTransform().Find("Hint");
  ASSERT_TRUE(lastHint);
  const engine::UIRect last = RectOf(lastHint->GetObject());
  EXPECT_FALSE(Overlap(last, ScreenBounds(p, g.Level()->BaseTray()->GetObject())))
      << "the last hint off the tray";
  EXPECT_GT(p.Share({last.x + 20, last.y + 6, last.width - 40, 8}, 0,
                    [](glm::u8vec4 c) { return c.r > 220 && c.g > 210; }),
            0.8f)
      << "its card is drawn";
}

// The booster lesson lights the magnet's button through the hole and points the hand at
// it, the rest of the screen shaded (tutorial-magnet.png).
TEST_F(BoosterLessonPicture, TheHoleAndTheHandAreOnTheMagnet) {
  ASSERT_TRUE(g.RunUntil([&] { return game::Tutorial::Instance() && Shown(); }, 5));
  p.w.StepSeconds(0.6);
  p.Take();
  p.Save("bottlelift-game-pictures", "tutorial-magnet");
  game::TutorialStage* lesson = Shown();
  ASSERT_TRUE(lesson && lesson->SnapHandTarget());
  const engine::UIRect button = RectOf(*lesson->SnapHandTarget());
  const engine::UIRect hole = RectOf(lesson->CutOutMask()->GetObject());
  EXPECT_TRUE(hole.x <= button.x && hole.Max().x >= button.Max().x && hole.y <= button.y &&
              hole.Max().y >= button.Max().y)
      << "the button inside the hole";
  EXPECT_GT(MeanLuma({button.x + 10, button.Center().y - 5, button.width - 20, 10}),
            MeanLuma({0, kH * 0.62f, (float)kW, 20}) + 30)
      << "the button lit, the board above the hint shaded";
  const glm::vec3 hand = lesson->StageHand()->GetTransform().Position();
  EXPECT_NEAR(hand.x, button.Center().x, 1);
  EXPECT_NEAR(hand.y, button.Center().y, 1);
}

namespace {

engine::UIRect RectOfObject(engine::Object& o) {
  auto c = engine::RectTransform::Of(o)->WorldCorners();
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

game::TutorialStage* ShownStage() {
  for (auto& stage : game::Tutorial::Instance()->Stages()) {
    if (stage && stage->GetObject().ActiveSelf()) return stage.Get();
  }
  return nullptr;
}

// The hint card with what hangs from it (the OK button), on screen with a margin.
engine::UIRect HintOf(game::TutorialStage& stage) {
  engine::Transform* hint = stage.GetObject().GetTransform().Find("Hint");
  EXPECT_TRUE(hint);
  if (!hint) return {};
  engine::UIRect r = RectOfObject(hint->GetObject());
  if (engine::Transform* ok = hint->Find("OK")) {
    const engine::UIRect b = RectOfObject(ok->GetObject());
    const float bottom = std::min(r.y, b.y);
    r.height = r.Max().y - bottom;
    r.y = bottom;
  }
  return r;
}

void ExpectOnScreenWithMargin(const engine::UIRect& hint, glm::vec2 screen) {
  EXPECT_GT(hint.x, screen.x * 0.02f) << "a margin on the left";
  EXPECT_LT(hint.Max().x, screen.x * 0.98f) << "and on the right";
  EXPECT_GT(hint.y, 0);
  EXPECT_LT(hint.Max().y, screen.y);
}

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{540, 960}, {1080, 2400}, {1536, 2048}};

// Every bottle of the level, free or blocked, with its screen box: a hint on any of them
// hides what the lesson is about.
void ExpectClearOfEveryBottle(e2e_testing::Picture& p, game::Level& level,
                              const engine::UIRect& hint, const char* stage) {
  for (game::Bottle* b : level.GetObject().GetComponentsInChildren<game::Bottle>()) {
    if (!b->GetObject().ActiveInHierarchy()) continue;
    EXPECT_FALSE(Overlap(hint, ScreenBounds(p, b->GetObject())))
        << "the " << stage << " hint or its button covers " << b->GetObject().Name();
  }
}

// Each size in English and in the language whose lesson texts run longest.
std::vector<std::pair<Size, std::string>> Shots() {
  testing_support::TestWorld w;
  const std::string longest = e2e_testing::LongestLanguageOf(
      *w, {"Tap a free bottle", "Tapes tie themselves onto a bottle of their colour",
           "Every bottle filled flies away. Clear the board!",
           "Tap the magnet: it brings the bottle the tapes need next",
           "Boosters help when you are stuck. Clear the board!", "OK"});
  std::printf("longest language of the lessons: %s\n", longest.c_str());
  std::vector<std::pair<Size, std::string>> shots;
  for (const std::string& language : {std::string("en"), longest})
    for (const Size size : kSizes) shots.emplace_back(size, language);
  return shots;
}

}  // namespace

// At a phone, a tall phone and a tablet, in each language, each hint with its button keeps off
// every bottle: the tap hint, the tying lesson's (shown before any tape is tied, lighting the
// tapes, off them and the tray), the first lesson's last one, and the magnet's, off the tray and
// the button it points at too, its texts inside their rectangles
// (tutorial-<stage>-<w>x<h>[-CODE].png).
TEST(TutorialLayoutPicture, HintsKeepClearOfWhatTheyTeachAtEverySize) {
  for (const auto& [size, language] : Shots()) {
    const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h) +
                            (language == "en" ? "" : "-" + language);
    SCOPED_TRACE(tag);
    const glm::vec2 screen(size.w, size.h);
    {
      testing_support::LogCapture quiet;
      e2e_testing::Picture p(size.w, size.h);
      game_testing::ScopedSettingsStore settings{p.w.assets.get()};
      ASSERT_TRUE(p.w->L10n().SetLanguage(language));
      e2e_testing::GameDriver g(p.w, 0);
      ASSERT_TRUE(g.RunUntil([&] { return game::Tutorial::Instance() && ShownStage(); }, 5));
      p.w.StepSeconds(1);
      p.Take();
      p.Save("bottlelift-game-pictures", "tutorial-tap-" + tag);
      game::Level* level = g.Level();
      const engine::UIRect tapHint = HintOf(*ShownStage());
      ExpectOnScreenWithMargin(tapHint, screen);
      ExpectClearOfEveryBottle(p, *level, tapHint, "tap");
      p.ExpectTextsFit(ShownStage()->GetObject());

      const size_t tapes = level->TapesLine()->TapesLeft();
      game::Bottle* b = board_testing::NextBottle(*level->BaseTray(), *level->TapesLine());
      ASSERT_TRUE(p.w.TapWorldPoint(b->GetTransform().Position() + glm::vec3(0, 0.6f, 0)));
      ASSERT_TRUE(g.RunUntil([&] { return ShownStage() != nullptr; }, 3));
      EXPECT_EQ(level->TapesLine()->TapesLeft(), tapes) << "the lesson comes before the tie";
      p.w.StepSeconds(1);
      EXPECT_EQ(level->TapesLine()->TapesLeft(), tapes) << "and the tie waits for OK";
      p.Take();
      p.Save("bottlelift-game-pictures", "tutorial-tie-" + tag);
      game::TutorialStage* tie = ShownStage();
      const engine::UIRect hole = RectOfObject(tie->CutOutMask()->GetObject());
      const engine::UIRect tieHint = HintOf(*tie);
      ExpectOnScreenWithMargin(tieHint, screen);
      for (const auto& tape : level->TapesLine()->Queue()) {
        const engine::UIRect t = ScreenBounds(p, tape->GetObject());
        if (t.Max().y < 0 || t.y > screen.y) continue;  // still off the visible track
        EXPECT_TRUE(hole.Contains(t.Center())) << "the hole lights " << tape->GetObject().Name();
        EXPECT_FALSE(Overlap(tieHint, t)) << "the hint covers " << tape->GetObject().Name();
      }
      EXPECT_FALSE(Overlap(tieHint, ScreenBounds(p, level->BaseTray()->GetObject())))
          << "the hint covers the tray";
      ExpectClearOfEveryBottle(p, *level, tieHint, "tie");
      p.ExpectTextsFit(tie->GetObject());
      ASSERT_TRUE(g.TapControl("ProgressStage"));
      ASSERT_TRUE(g.RunUntil([&] { return level->TapesLine()->TapesLeft() < tapes; }, 3))
          << "OK lets the tape tie";

      // The lesson's last stage: its hint clear of the board it leaves to the player.
      ASSERT_TRUE(g.RunUntil([&] { return ShownStage() && ShownStage() != tie; }, 3));
      p.w.StepSeconds(0.5);
      p.Take();
      p.Save("bottlelift-game-pictures", "tutorial-clear-" + tag);
      const engine::UIRect clearHint = HintOf(*ShownStage());
      ExpectOnScreenWithMargin(clearHint, screen);
      ExpectClearOfEveryBottle(p, *level, clearHint, "last");
      p.ExpectTextsFit(ShownStage()->GetObject());
      EXPECT_FALSE(Overlap(clearHint, ScreenBounds(p, level->BaseTray()->GetObject())))
          << "the last hint covers the tray";
    }
    {
      testing_support::LogCapture quiet;
      e2e_testing::Picture p(size.w, size.h);
      game_testing::ScopedSettingsStore settings{p.w.assets.get()};
      ASSERT_TRUE(p.w->L10n().SetLanguage(language));
      e2e_testing::GameDriver g(p.w, 2);
      ASSERT_TRUE(g.RunUntil([&] { return game::Tutorial::Instance() && ShownStage(); }, 5));
      p.w.StepSeconds(0.6);
      p.Take();
      p.Save("bottlelift-game-pictures", "tutorial-magnet-" + tag);
      game::TutorialStage* lesson = ShownStage();
      ASSERT_TRUE(lesson && lesson->SnapHandTarget());
      const engine::UIRect hint = HintOf(*lesson);
      ExpectOnScreenWithMargin(hint, screen);
      EXPECT_FALSE(Overlap(hint, RectOfObject(*lesson->SnapHandTarget()))) << "the button";
      ExpectClearOfEveryBottle(p, *g.Level(), hint, "magnet");
      p.ExpectTextsFit(lesson->GetObject());
      EXPECT_FALSE(Overlap(hint, ScreenBounds(p, g.Level()->BaseTray()->GetObject())))
          << "the magnet hint covers the tray";
    }
  }
}
