#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/board/BottlesPlatform.h"
#include "game/board/TrayCell.h"
#include "game/boosters/UIGameBoosters.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/OffscreenPicture.h"

using e2e_testing::Luma;
using e2e_testing::UIState;
using game::BoosterType;

namespace {

// The booster bar over a level, drawn offscreen; only the frames read are drawn. The
// pictures stay in $TMPDIR/bottlelift-booster-pictures/ for a person to look at.
struct BoosterPicture {
  BoosterPicture(int savedLevel, int coins, int width = e2e_testing::kW,
                 int height = e2e_testing::kH)
      : p(width, height), g(p.w, savedLevel) {
    p.w.prefs->SetInt("Coins", coins);
    p.w.prefs->SetInt("Booster1Uses", 2);
    p.w.prefs->SetInt("Booster2Uses", 0);
    p.w.prefs->SetInt("Booster3Uses", 0);
  }
  void Play() {
    ASSERT_TRUE(g.ReachState(UIState::Start));
    ASSERT_TRUE(g.TapControl("OnStartGameClick"));
    ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
    ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
    p.w.StepSeconds(0.5);
  }
  void Take(const std::string& name) {
    p.Take();
    p.Save("bottlelift-booster-pictures", name);
  }
  game::UIGameBoosters& Bar() { return *game::UIGameBoosters::Instance(); }
  engine::UIRect Face(int booster) {
    return p.RectOf(
        {"Booster Bar", "Bar", "Spread", ("Booster " + std::to_string(booster)).c_str()});
  }
  // Near the top of the round face, clear of the icon and the badges.
  glm::u8vec4 FaceColour(int booster) {
    const engine::UIRect r = Face(booster);
    return p.At({r.Center().x, r.y + r.height * 0.87f});
  }
  static bool Blue(glm::u8vec4 c) { return c.b > c.r + 60 && c.b > 150; }
  static bool Grey(glm::u8vec4 c) { return std::abs(c.r - c.b) < 40 && c.r > 70 && c.r < 180; }

  testing_support::LogCapture quiet;
  e2e_testing::Picture p;
  game_testing::ScopedSettingsStore settings{p.w.assets.get()};
  e2e_testing::GameDriver g;
};

void ExpectInside(const engine::UIRect& r, float width, float height, float bottom, float top) {
  EXPECT_GE(r.x, 0);
  EXPECT_LE(r.Max().x, width);
  EXPECT_GE(r.y, bottom);
  EXPECT_LE(r.Max().y, top);
}

}  // namespace

// In the bottom band: an unlocked button in its blue with the uses badge, a locked one in
// grey with its padlock and level, and one the coins cannot pay dimmed beside one they can.
TEST(BoostersPictureTest, TheBarShowsUnlockedLockedAndUnaffordableButtons) {
  {
    BoosterPicture b(3, 0);
    b.Play();
    b.Take("bar-locked");
    for (int i : {1, 2}) {
      SCOPED_TRACE(i);
      ExpectInside(b.Face(i), e2e_testing::kW, e2e_testing::kH, 0, e2e_testing::kH * 0.14f);
    }
    const glm::u8vec4 open = b.FaceColour(1), locked = b.FaceColour(2);
    EXPECT_TRUE(BoosterPicture::Blue(open))
        << int(open.r) << "," << int(open.g) << "," << int(open.b);
    EXPECT_TRUE(BoosterPicture::Grey(locked))
        << int(locked.r) << "," << int(locked.g) << "," << int(locked.b);
  }
  {
    // Coins for the reorder but not for the extra cell.
    const int coins = e2e_testing::ShippedBoosterPrice(game::BoosterType::Booster_2);
    ASSERT_LT(coins, e2e_testing::ShippedBoosterPrice(game::BoosterType::Booster_3));
    BoosterPicture b(4, coins);
    b.Play();
    b.Take("bar-unaffordable");
    const glm::u8vec4 payable = b.FaceColour(2), dimmed = b.FaceColour(3);
    EXPECT_TRUE(BoosterPicture::Blue(payable))
        << int(payable.r) << "," << int(payable.g) << "," << int(payable.b);
    EXPECT_LT(Luma(dimmed) + 25, Luma(payable))
        << "dimmed: " << int(dimmed.r) << "," << int(dimmed.g) << "," << int(dimmed.b);
    // The coin beside the price: gold.
    const engine::UIRect coin =
        b.p.RectOf({"Booster Bar", "Bar", "Spread", "Booster 2", "Face", "Coin"});
    const glm::u8vec4 gold = b.p.At(coin.Center() + glm::vec2(-6, 0));
    EXPECT_TRUE(gold.r > 200 && gold.g > 150 && gold.b < 120)
        << int(gold.r) << "," << int(gold.g) << "," << int(gold.b);
  }
}

// The selected booster's hint card, and the alert over the board after a tap on its bare
// ground, at a small and a tall screen.
TEST(BoostersPictureTest, TheHintAndTheAlertAreReadableOnSmallAndTallScreens) {
  struct Size {
    int w, h;
    const char* name;
    float widthShare;  // of the screen the card spans: nearly all of a phone's
  } sizes[] = {{540, 960, "hint-540x960", 0.8f},
               {1080, 2400, "hint-1080x2400", 0.8f},
               {1536, 2048, "hint-1536x2048", 0.7f}};
  testing_support::TestWorld measure;
  const std::string longest = e2e_testing::LongestLanguageOf(
      *measure, {"Hammer", "Tap a locked cell to break it open", "Tap a locked cell"});
  std::printf("longest language of the hammer's hint: %s\n", longest.c_str());
  for (const std::string& language : {std::string("en"), longest})
    for (const auto& s : sizes) {
      const std::string name = s.name + (language == "en" ? "" : "-" + language);
      SCOPED_TRACE(name);
      BoosterPicture b(4, 500, s.w, s.h);
      ASSERT_TRUE(b.p.w->L10n().SetLanguage(language));
      b.Play();
      ASSERT_TRUE(b.g.TapControl("SelectBooster3"));
      ASSERT_TRUE(b.p.w.TapWorldPoint({-2.6f, 0, 1.0f}));
      b.p.w.StepSeconds(0.3);
      b.Take(name);
      const engine::UIRect card = b.p.RectOf({"Booster Bar", "Popup", "Card"});
      const engine::UIRect alert = b.p.RectOf({"Booster Bar", "Alert", "Plate"});
      ExpectInside(card, s.w, s.h, 0, s.h * 0.5f);
      ExpectInside(alert, s.w, s.h, 0, static_cast<float>(s.h));
      EXPECT_LE(card.Max().y, alert.y) << "the alert clears the card";
      EXPECT_GE(card.width, s.w * s.widthShare) << "nearly the width of the screen";
      const glm::u8vec4 cream = b.p.At({card.x + card.width * 0.85f, card.y + card.height * 0.1f});
      EXPECT_TRUE(cream.r > 220 && cream.g > 210 && cream.b > 180)
          << int(cream.r) << "," << int(cream.g) << "," << int(cream.b);
      // Sampled near its edge, before the text, which runs wider in some languages.
      const glm::u8vec4 red = b.p.At({alert.x + alert.width * 0.04f, alert.Center().y});
      EXPECT_TRUE(red.r > 150 && red.g < 80)
          << int(red.r) << "," << int(red.g) << "," << int(red.b);
      b.p.ExpectTextsFit(b.p.w->Find("Canvas")->GetTransform().Find("Booster Bar")->GetObject());
    }
}

// Mid-swing the hammer's red head is at the cell it flew to.
TEST(BoostersPictureTest, TheHammerSwingsAtItsTarget) {
  BoosterPicture b(4, 0);
  b.Play();
  game::BoosterHammer& hammer = *b.Bar().Hammer();
  int hits = 0;
  hammer.GetObject()
      .GetComponentInChildren<game::BoosterHammerAnimationEventCaptor>()
      ->OnHammerHitCompleteEvent.Subscribe([&] { ++hits; });
  const glm::vec3 target = b.g.Level()->BaseTray()->TrayCells()[1]->GetTransform().Position();
  b.Bar().MoveHammerAndDoDamage(target);
  ASSERT_TRUE(b.g.RunUntil([&] { return hits == 1; }, 3));
  b.p.w.StepSeconds(0.05);
  b.Take("hammer");
  const glm::vec2 at = b.p.OnScreen(target + glm::vec3(0, 0.5f, 0));
  const engine::UIRect around{at.x - 30, at.y - 30, 60, 60};
  EXPECT_GT(b.p.Share(around, 0,
                      [](glm::u8vec4 c) { return c.r > 170 && c.r > c.g + 70 && c.r > c.b + 70; }),
            0.2f)
      << "red head at " << at.x << "," << at.y;
}

namespace {

struct ScreenSize {
  int w, h;
  std::string Name() const { return std::to_string(w) + "x" + std::to_string(h); }
};
const ScreenSize kSizes[] = {{540, 960}, {1080, 2400}, {1536, 2048}};

bool White(glm::u8vec4 c) {
  return c.r > 215 && c.g > 215 && c.b > 215;
}

}  // namespace

// Each icon is its booster's picture on the blue face: the magnet is a horseshoe open at
// the bottom (face colour between its poles), the shuffle two arrows crossing in the
// middle, the hammer a head at the top right on a handle reaching the bottom left.
TEST(BoostersPictureTest, TheIconsShowWhatTheBoostersDo) {
  for (const ScreenSize& s : kSizes) {
    SCOPED_TRACE(s.Name());
    BoosterPicture b(4, 500, s.w, s.h);
    b.p.w.prefs->SetInt("Booster2Uses", 1);
    b.p.w.prefs->SetInt("Booster3Uses", 1);
    b.Play();
    b.Take("icons-" + s.Name());
    auto icon = [&](int i) {
      return b.p.RectOf({"Booster Bar", "Bar", "Spread", ("Booster " + std::to_string(i)).c_str(),
                         "Face", "Main", "Icon"});
    };
    auto at = [&](const engine::UIRect& r, float u, float v) {
      return b.p.At({r.x + r.width * u, r.y + r.height * v});
    };
    for (int i : {1, 2, 3}) {
      SCOPED_TRACE(i);
      const float white = b.p.Share(icon(i), 0, White);
      EXPECT_GT(white, 0.15f) << "the icon is drawn";
      EXPECT_LT(white, 0.6f) << "a figure, not a disc";
    }
    const engine::UIRect magnet = icon(1), shuffle = icon(2), hammer = icon(3);
    EXPECT_TRUE(White(at(magnet, 0.5f, 0.85f))) << "the bend at the top";
    EXPECT_TRUE(BoosterPicture::Blue(at(magnet, 0.5f, 0.3f))) << "open between the poles";
    EXPECT_TRUE(White(at(shuffle, 0.5f, 0.5f))) << "the arrows cross";
    EXPECT_TRUE(BoosterPicture::Blue(at(shuffle, 0.5f, 0.9f)));
    const glm::u8vec4 head = at(hammer, 0.6f, 0.8f);
    EXPECT_TRUE(White(head)) << "the head: " << int(head.r) << "," << int(head.g) << ","
                             << int(head.b);
    EXPECT_TRUE(BoosterPicture::Blue(at(hammer, 0.15f, 0.85f)));
  }
}

// In the lessons before its unlock level every button shown wears its lock and its level,
// at every size (the extra cell's button stays away on a tray without locked cells).
TEST(BoostersPictureTest, TheLessonBarShowsItsButtonsLocked) {
  for (const ScreenSize& s : kSizes) {
    SCOPED_TRACE(s.Name());
    BoosterPicture b(1, 0, s.w, s.h);
    ASSERT_TRUE(b.g.RunUntil([&] { return b.g.Level() && b.g.Level()->LevelActive(); }));
    b.p.w.StepSeconds(1.0);
    b.Take("lesson-bar-" + s.Name());
    EXPECT_FALSE(b.Bar().ButtonForType(BoosterType::Booster_3).GetObject().ActiveSelf());
    for (int i : {1, 2}) {
      SCOPED_TRACE(i);
      const glm::u8vec4 face = b.FaceColour(i);
      EXPECT_TRUE(BoosterPicture::Grey(face))
          << int(face.r) << "," << int(face.g) << "," << int(face.b);
    }
  }
}

// A magnet with no bottle of the colour the line needs says so over the board.
TEST(BoostersPictureTest, AMagnetWithNothingToBringSaysSo) {
  for (const ScreenSize& s : kSizes) {
    SCOPED_TRACE(s.Name());
    BoosterPicture b(3, 0, s.w, s.h);
    b.Play();
    game::Level& level = *b.g.Level();
    const game::ColorData* needed = level.TapesLine()->PreviewTape()->ColorData();
    for (auto& platform : level.TapesLine()->BottlesPlatforms()) {
      for (auto& bottle : platform->LeftBottles()) {
        if (bottle && bottle->ColorData() == needed) b.p.w->Destroy(&bottle->GetObject());
      }
    }
    b.p.w.Step();
    ASSERT_TRUE(b.g.TapControl("SelectBooster1"));
    b.p.w.StepSeconds(0.3);
    b.Take("nothing-to-bring-" + s.Name());
    const engine::UIRect alert = b.p.RectOf({"Booster Bar", "Alert", "Plate"});
    ExpectInside(alert, s.w, s.h, 0, static_cast<float>(s.h));
    // Sampled near its edge, before the text, which runs wider in some languages.
    const glm::u8vec4 red = b.p.At({alert.x + alert.width * 0.04f, alert.Center().y});
    EXPECT_TRUE(red.r > 150 && red.g < 80) << int(red.r) << "," << int(red.g) << "," << int(red.b);
  }
}
