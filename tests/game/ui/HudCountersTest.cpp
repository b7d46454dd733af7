/*
 * Checks the colour choice shared by the head-up counters, then the timer, the moves counter and
 * the added-time pop-up on the real template. The colour tests call the chooser with small
 * hand-made tables, while the others build a Hud, push values into a counter and read back label
 * text, colour, scale or active state. Flashes, bounces and the pop-up's end need the world to be
 * stepped between the call and the check.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/l10n/Localization.h"
#include "game/ui/BoostedTime.h"
#include "game/ui/CounterColors.h"
#include "game/ui/UIMovesTracker.h"
#include "game/ui/UITimer.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/support/TestWorld.h"

using engine::Color;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};
const Color kAmber{1, 0.8f, 0, 1};

struct Entry {
  int Threshold = 0;
  // The type is qualified because the member has the same name; a plain Color here would change
  // meaning inside the struct.
  engine::Color Color;
};

std::optional<Color> Choose(const std::vector<Entry>& table, int value, bool unlimited) {
  return game::CounterColors::Choose(table, &Entry::Threshold, value, unlimited);
}

// The shipped head-up display, switched on as the game shows it.
struct Hud {
  // Members initialize in declaration order, and each later one uses an earlier one: settings and
  // root need the world, and both counters are looked up under root. Keep this order.
  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings{w.assets.get()};
  engine::Object* root = board_testing::Build(*w, {{"template", "Templates/UI/HUD"}});
  game::UIMovesTracker* moves = Activate(root->GetComponentInChildren<game::UIMovesTracker>(true));
  game::UITimer* timer = Activate(root->GetComponentInChildren<game::UITimer>(true));

  // Returns its argument so a member initializer can look a counter up and switch it on in one
  // expression. The pointer is not checked, so the template must contain both counters.
  template <class T>
  T* Activate(T* counter) {
    counter->GetObject().SetActive(true);
    return counter;
  }
  engine::TextLabel& MovesLabel() { return *moves->MovesLeft()->Text(); }
  engine::TextLabel& TimeLabel() { return *timer->TimeLeftHolder()->Text(); }
};

}  // namespace

TEST(CounterColorsTest, TheFirstThresholdAtOrAboveTheValueChoosesTheColour) {
  const std::vector<Entry> table = {{10, kWhite}, {3, kRed}};  // authored out of order
  struct Case {
    int value;
    bool unlimited;
    std::optional<Color> expected;
  } cases[] = {
      {2, false, kRed},    {3, false, kRed},  {4, false, kWhite}, {10, false, kWhite},
      {25, false, kWhite}, {-1, false, kRed}, {2, true, kWhite},  // unlimited takes the largest
                                                                  // threshold
  };
  // Thresholds count in ascending order whatever the authored order: 4 is past 3, so 10 gives
  // white, while 25 is past both and falls back to the largest, again white.
  for (const auto& c : cases) {
    EXPECT_EQ(Choose(table, c.value, c.unlimited), c.expected) << c.value << " " << c.unlimited;
  }
}

TEST(CounterColorsTest, SmallTablesTransparentBlackAndTiesKeepTheCurrentColourOrTheirOrder) {
  struct Case {
    const char* what;
    std::vector<Entry> table;
    int value;
    bool unlimited;
    std::optional<Color> expected;
  } cases[] = {
      {"one entry, limited", {{5, kRed}}, 1, false, std::nullopt},
      {"one entry, unlimited", {{5, kRed}}, 1, true, kRed},
      {"empty, limited", {}, 1, false, std::nullopt},
      {"empty, unlimited", {}, 1, true, std::nullopt},
      {"transparent black keeps the colour",
       {{3, Color::Clear()}, {10, kWhite}},
       2,
       false,
       std::nullopt},
      {"equal thresholds: the first authored wins",
       {{5, kAmber}, {5, kRed}, {9, kWhite}},
       4,
       false,
       kAmber},
      {"equal largest thresholds: the last authored is the last",
       {{5, kRed}, {9, kAmber}, {9, kWhite}},
       20,
       false,
       kWhite},
  };
  // A single entry colours nothing unless the value is unlimited. Ties depend on authored order
  // surviving the ordering by threshold: value 4 meets the first 5, amber, while 20 is past
  // everything and takes the last 9, white.
  for (const auto& c : cases) {
    EXPECT_EQ(Choose(c.table, c.value, c.unlimited), c.expected) << c.what;
  }
}

TEST(UITimerTest, TheClockShowsWholeMinutesAndSecondsTruncated) {
  Hud h;
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{0, "00:00"},   {0.9f, "00:00"}, {59.99f, "00:59"},
               {60, "01:00"},  {61, "01:01"},   {125.7f, "02:05"},
               {600, "10:00"}, {3599, "59:59"}, {6000, "100:00"}};
  // 125.7 drops its fraction to 125, which is 2 minutes and 5 seconds. Minutes are not folded into
  // hours, so 6000 seconds reads 100:00.
  for (const auto& c : cases) {
    h.timer->UpdateTimeLeft(c.seconds);
    EXPECT_EQ(h.timer->TimeLeftHolder()->Value(), c.text) << c.seconds;
  }
}

TEST(UITimerTest, TheTextIsWrittenOncePerWholeSecond) {
  Hud h;
  h.timer->UpdateTimeLeft(5.9f);
  // The marker is put straight into the label, so it survives only if the next update skips its
  // write: 5.9 and 5.1 are both second 5, while 4.99 is second 4.
  h.timer->TimeLeftHolder()->SetValue("marked");
  h.timer->UpdateTimeLeft(5.1f);
  EXPECT_EQ(h.timer->TimeLeftHolder()->Value(), "marked") << "same second, no write";
  h.timer->UpdateTimeLeft(4.99f);
  EXPECT_EQ(h.timer->TimeLeftHolder()->Value(), "00:04");
}

TEST(UITimerTest, OnlyAWarningSecondFlashesAndTheColourComesBack) {
  // Shipped table: 10 red, 20 amber, 60 the normal colour.
  for (float seconds : {45.5f, 9.5f}) {
    SCOPED_TRACE(seconds);
    // Each pass needs its own HUD so that the colour read as normal comes before any update or
    // flash.
    Hud h;
    const Color normal = h.TimeLabel().GetColor();
    h.timer->UpdateTimeLeft(seconds);
    h.w.StepSeconds(0.3);  // in the flash's pause
    const Color mid = h.TimeLabel().GetColor();
    if (seconds > 20) {
      EXPECT_EQ(mid, normal) << "no flash above every warning threshold";
    } else {
      EXPECT_GT(mid.r, 0.9f);
      EXPECT_LT(mid.g, 0.5f) << "red in the middle of the flash";
    }
    // Together with the 0.3 s above this makes 0.7 s, by which time the flash must be over without
    // a further update.
    h.w.StepSeconds(0.4);
    const Color after = h.TimeLabel().GetColor();
    EXPECT_NEAR(after.g, normal.g, 1e-3f) << "back to the normal colour";
    EXPECT_NEAR(after.b, normal.b, 1e-3f);
  }
}

TEST(UITimerTest, UnlimitedTimeShowsTheSignInsteadOfTheClock) {
  Hud h;
  h.timer->Initialize(30);
  h.timer->UpdateUnlimitedMoves(true);
  EXPECT_FALSE(h.TimeLabel().Enabled());
  auto* sign = h.root->GetTransform().Find("Timer/Content/Unlimited");
  ASSERT_TRUE(sign);
  EXPECT_TRUE(sign->GetObject().GetComponent<engine::Image>()->Enabled());
  // Initialize alone has to clear the unlimited state; nothing passes false to
  // UpdateUnlimitedMoves first.
  h.timer->Initialize(30);
  EXPECT_FALSE(sign->GetObject().GetComponent<engine::Image>()->Enabled())
      << "a new level starts with the sign off";
}

TEST(UIMovesTrackerTest, TheNumberTakesTheShippedColoursAndTheBackdropStaysOnceShown) {
  Hud h;
  // Shipped table: 3 red, 6 amber, 10 the normal colour; the backdrop from 3 moves down.
  h.moves->Initialize(20);
  // 20 is above every threshold, so it takes the colour of the largest one, which makes this the
  // normal colour for the comparisons below.
  const Color normal = h.MovesLabel().GetColor();
  auto* backdrop = h.root->GetTransform().Find("Moves Counter/Content/Low Moves Back");
  ASSERT_TRUE(backdrop);
  struct Case {
    int left;
    const char* colour;
    bool backdrop;
  } cases[] = {{20, "normal", false}, {7, "normal", false}, {6, "amber", false},
               {4, "amber", false},   {3, "red", true},     {2, "red", true},
               {10, "normal", true}};  // added moves do not take the backdrop away
  // The rows share one HUD and their order matters: the last row expects the backdrop at 10 moves
  // only because the row with 3 already showed it.
  for (const auto& c : cases) {
    h.moves->UpdateMovesLeft(c.left, false);
    const Color got = h.MovesLabel().GetColor();
    EXPECT_EQ(h.moves->MovesLeft()->Value(), std::to_string(c.left));
    const std::string colour = c.colour;
    if (colour == "normal") {
      EXPECT_EQ(got, normal) << c.left;
    } else if (colour == "amber") {
      EXPECT_TRUE(got.g > 0.4f && got.b < 0.2f) << c.left;
    } else {
      EXPECT_TRUE(got.g < 0.5f && got.r > 0.9f) << c.left;
    }
    EXPECT_EQ(backdrop->GetObject().ActiveSelf(), c.backdrop) << c.left;
  }
  h.moves->Initialize(20);
  EXPECT_FALSE(backdrop->GetObject().ActiveSelf()) << "a new level hides the backdrop";
  EXPECT_EQ(h.MovesLabel().GetColor(), normal);
}

TEST(UIMovesTrackerTest, AMoveBouncesTheCounterUnlessMovesAreUnlimited) {
  for (bool unlimited : {false, true}) {
    SCOPED_TRACE(unlimited);
    Hud h;
    h.moves->Initialize(20);
    h.moves->UpdateUnlimitedMoves(unlimited);
    engine::Transform* content = h.root->GetTransform().Find("Moves Counter/Content");
    h.moves->UpdateMovesLeft(19, false);
    // Three frames land inside the bounce, where the scale is away from one; with unlimited moves
    // it has to stay at exactly one.
    h.w.StepFrames(3);
    EXPECT_EQ(h.moves->MovesLeft()->Value(), "19") << "the hidden number still follows";
    EXPECT_EQ(content->LocalScale() != glm::vec3(1), !unlimited);
    EXPECT_EQ(h.MovesLabel().Enabled(), !unlimited);
  }
}

TEST(BoostedTimeTest, ThePopUpReadsInTheCurrentLanguageAndFollowsAChange) {
  Hud h;
  bool landed = false;
  h.timer->BoostTime(30, [&] { landed = true; });
  auto* popUp = h.w->FindObjectOfType<game::BoostedTime>();
  ASSERT_TRUE(popUp);
  auto* label = popUp->GetComponent<engine::TextLabel>();
  EXPECT_EQ(label->Text(), "+30s");
  // The label is read again with no step in between, so the language change itself must rewrite
  // the text, including the space German puts before the unit.
  ASSERT_TRUE(h.w->L10n().SetLanguage("de"));
  EXPECT_EQ(label->Text(), "+30 s");
  // After this step the world no longer finds the pop-up, so popUp and label must not be used
  // below.
  h.w.StepSeconds(1.0);  // its own animation ends it
  EXPECT_TRUE(landed);
  EXPECT_FALSE(h.w->FindObjectOfType<game::BoostedTime>(true));
}
