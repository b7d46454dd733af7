#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/services/PlayerPrefsManager.h"
#include "game/ui/UIControls.h"
#include "game/ui/UIFlyText.h"
#include "game/ui/UIGoals.h"
#include "game/ui/UIProgress.h"
#include "game/ui/UIUpgrade.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/game/flow/UIFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

// One shipped panel template on its own canvas, with saved values in memory.
struct Panel {
  // Order matters here: the settings take their assets from the world, and the saved values exist
  // in it before the constructor body builds the panel that reads them.
  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings{w.assets.get()};
  game::PlayerPrefsManager* prefs =
      w->CreateObject("Prefs")->AddComponent<game::PlayerPrefsManager>();
  engine::Object* canvas = nullptr;
  engine::Object* root = nullptr;

  // With no overrides the template is used as shipped; the upgrade tests pass a component key with
  // the fields to replace.
  explicit Panel(const std::string& templ, nlohmann::json overrides = nlohmann::json::object()) {
    nlohmann::json node = {{"template", templ}, {"overrides", std::move(overrides)}};
    canvas = board_testing::Build(
        *w, {{"name", "Canvas"},
             {"components", {ui_testing::FullRect(), ui_testing::ScreenCanvas()}},
             {"children", {node}}});
    // The canvas is built with the template as its single child, so child 0 is the panel itself.
    root = &canvas->GetTransform().Children().at(0)->GetObject();
    // Set before the step, so that the frame already runs at this size.
    w->System<engine::Screen>().SetSize(540, 960);
    w.Step();
  }
  template <class T>
  T* Get(const std::string& name) {
    return board_testing::Find<T>(root, name);
  }
  std::string Text(const std::string& name) { return Get<engine::TextLabel>(name)->Text(); }
  // A child that is not found counts as inactive, so false alone does not prove that the name
  // exists. The object's own flag is read, not the state of its parents.
  bool Active(const std::string& name) {
    auto* t = root->GetTransform().Find(name);
    return t && t->GetObject().ActiveSelf();
  }
};

}  // namespace

// The upgrade step and price follow the saved values; buying takes the price from the
// coins and moves a step on; the last step and a price the coins cannot pay refuse.
TEST(UIUpgradeTest, BuysStepByStepUntilTheLastAndRefusesWhatTheCoinsCannotPay) {
  Panel p("Templates/UI/Upgrade", {{"#UIUpgrade", {{"_listPrices", {100, 200, 300}}}}});
  auto* upgrade = p.root->GetComponent<game::UIUpgrade>();
  auto* button = p.Get<engine::Button>("Button");
  // Saved step 1 selects the second price, 200, which 250 coins can pay.
  p.prefs->SetCoins(250);
  p.prefs->SetUpgradeElement(1);
  upgrade->Show();
  EXPECT_EQ(p.Text("Step"), "1/3");
  EXPECT_EQ(p.Text("Price"), "200");
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_TRUE(p.Active("Button/Can"));
  EXPECT_FALSE(p.Active("Button/Gray"));

  // 250 - 200 leaves 50 and the step becomes 2, priced at 300. The button has to turn grey by
  // itself, as Show is not called again.
  upgrade->Upgrade();
  EXPECT_EQ(p.prefs->Coins(), 50);
  EXPECT_EQ(p.prefs->UpgradeElement(), 2);
  EXPECT_EQ(p.Text("Step"), "2/3");
  EXPECT_EQ(p.Text("Price"), "300");
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_TRUE(p.Active("Button/Gray"));
  EXPECT_FALSE(p.Active("Button/Can"));

  upgrade->Upgrade();
  EXPECT_EQ(p.prefs->Coins(), 50) << "300 is more than 50";
  EXPECT_EQ(p.prefs->UpgradeElement(), 2);

  // Show is not called after this change either, yet the purchase goes through: Upgrade goes by
  // the coins at the time of the call. 1000 - 300 leaves 700.
  p.prefs->SetCoins(1000);
  upgrade->Upgrade();
  EXPECT_EQ(p.prefs->Coins(), 700);
  EXPECT_EQ(p.Text("Step"), "3/3");
  EXPECT_EQ(p.Text("Price"), "300") << "the last price stays as it was";
  EXPECT_TRUE(p.Active("Button/Max"));
  EXPECT_FALSE(p.Active("Button/Can"));
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(upgrade->CalculateUpgradePrice(), 300) << "past the list: its last entry";
  // 700 coins would cover the 300 still displayed, so the refusal comes from the step being the
  // last one, not from the price.
  upgrade->Upgrade();
  EXPECT_EQ(p.prefs->Coins(), 700) << "nothing to buy at the last step";
  EXPECT_EQ(p.prefs->UpgradeElement(), 3);
}

// The save keeps any step, so one outside the price list reads as the nearest real step:
// below it the first, past it the last. Buying from there stores the next step; the saved
// value itself is left as it is until then.
TEST(UIUpgradeTest, ASavedStepOutsideThePriceListReadsAsTheNearestStep) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* what;
    int saved;
    const char* step;
    int price;
    int savedAfterBuying;
  } cases[] = {
      {"minimum", kMin, "0/3", 100, 1},
      {"-1", -1, "0/3", 100, 1},
      {"0", 0, "0/3", 100, 1},
      {"the last", 3, "3/3", 300, 3},
      {"maximum-1", kMax - 1, "3/3", 300, kMax - 1},
      {"maximum", kMax, "3/3", 300, kMax},
  };
  Panel p("Templates/UI/Upgrade", {{"#UIUpgrade", {{"_listPrices", {100, 200, 300}}}}});
  auto* upgrade = p.root->GetComponent<game::UIUpgrade>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p.prefs->SetCoins(1000);
    p.prefs->SetUpgradeElement(c.saved);
    upgrade->Show();
    EXPECT_EQ(p.Text("Step"), c.step);
    EXPECT_EQ(upgrade->CalculateUpgradePrice(), c.price);
    EXPECT_EQ(p.prefs->UpgradeElement(), c.saved) << "reading leaves the save alone";
    upgrade->Upgrade();
    EXPECT_EQ(p.prefs->UpgradeElement(), c.savedAfterBuying);
    EXPECT_EQ(p.prefs->Coins(), c.savedAfterBuying == c.saved ? 1000 : 900);
  }
}

TEST(UIUpgradeTest, AnEmptyPriceListIsAtItsLastStep) {
  Panel p("Templates/UI/Upgrade", {{"#UIUpgrade", {{"_listPrices", nlohmann::json::array()}}}});
  auto* upgrade = p.root->GetComponent<game::UIUpgrade>();
  // Plenty of coins, so that a lack of money cannot be what stops the purchase. With no prices the
  // maximum is 0, and step 0 has already reached it.
  p.prefs->SetCoins(5000);
  upgrade->Show();
  EXPECT_EQ(upgrade->MaxUpgrade(), 0);
  EXPECT_EQ(p.Text("Step"), "0/0");
  EXPECT_TRUE(p.Active("Button/Max"));
  EXPECT_FALSE(p.Get<engine::Button>("Button")->IsInteractable());
  upgrade->Upgrade();
  EXPECT_EQ(p.prefs->Coins(), 5000);
}

// The bar moves 15 % of the gap a frame while the gap is above half a unit, then takes
// the target; a target below the value is taken at once.
TEST(UIProgressTest, EasesTowardItsTargetThenSnaps) {
  Panel p("Templates/UI/Progress");
  game::UIProgress* progress = game::UIProgress::Instance();
  ASSERT_TRUE(progress);
  progress->Show();
  auto* slider = p.Get<engine::Slider>("Slider");
  EXPECT_EQ(slider->Value(), 0);
  progress->UpdateProg(0.8f);
  std::vector<float> values;
  for (int i = 0; i < 4; ++i) {
    p.w.Step();
    values.push_back(slider->Value());
  }
  // From 0 toward 0.8: 0.8 * 0.15 = 0.12, then 0.12 + 0.68 * 0.15 = 0.222, then 0.222 + 0.578 *
  // 0.15 = 0.3087. The gap is now 0.4913, no longer above half a unit, so the fourth frame takes
  // 0.8 itself.
  const float expected[] = {0.12f, 0.222f, 0.3087f, 0.8f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(values[i], expected[i], 1e-4) << "frame " << i;
  progress->UpdateProg(60);
  p.w.Step();
  EXPECT_NEAR(slider->Value(), 0.8f + 59.2f * 0.15f, 1e-3);
  // The bar stands at about 9.68 after one frame toward 60, so 5 lies below it and no easing
  // applies.
  progress->UpdateProg(5);
  p.w.Step();
  EXPECT_EQ(slider->Value(), 5) << "downwards at once";
  progress->Show();
  EXPECT_EQ(slider->Value(), 0) << "shown again from empty";
}

// The goals panel fills a slot per goal, switches the rest off and clears on no goals.
TEST(UIGoalsTest, InitGoalsFillsOneSlotPerGoalAndClearsTheRest) {
  Panel p("Templates/UI/Goals");
  auto* goals = p.root->GetComponent<game::UIGoals>();
  std::vector<game::LevelGoal> list(2);
  list[0].Type = game::GoalType::Type3;
  list[0].Type3Amount = 12;
  list[1].Type = game::GoalType::Type1;
  list[1].Type1Amount = 4;
  // Slots follow the list order: index 0 fills Goal 1 and index 1 fills Goal 2. The list is passed
  // by pointer, and null stands for no goals.
  goals->InitGoals(&list);
  EXPECT_TRUE(p.Active("Goal 1"));
  EXPECT_TRUE(p.Active("Goal 2"));
  EXPECT_FALSE(p.Active("Goal 3"));
  // This is the first goal's text; its type is Type3, so the number comes from Type3Amount.
  EXPECT_EQ(p.Text("Amount"), "12") << "the amount its type names";
  EXPECT_EQ(goals->EntryOf(1), p.Get<game::UIGoalEntry>("Goal 2"));
  EXPECT_EQ(p.Get<engine::Image>("Icon")->GetSprite().Path(), "Sprites/Goals/Type 3");
  goals->InitGoals(nullptr);
  EXPECT_FALSE(p.Active("Goal 1"));
  EXPECT_FALSE(p.Active("Goal 2"));
  // An index that had an entry before gives null once the goals are cleared, so callers have to
  // check the result.
  EXPECT_EQ(goals->EntryOf(0), nullptr);
  goals->Show();
  EXPECT_FALSE(goals->Initialized()) << "no live level to show goals for";
}

// The fly text is hidden when its panel shows and plays its animation from the start on
// each Play.
TEST(UIFlyTextTest, PlayShowsTheTextAndStartsItsAnimation) {
  Panel p("Templates/UI/Fly Text");
  game::UIFlyText* fly = game::UIFlyText::Instance();
  ASSERT_TRUE(fly);
  fly->Show();
  auto* label = p.root->GetTransform().Find("Label");
  ASSERT_TRUE(label);
  EXPECT_FALSE(label->GetObject().ActiveSelf());
  fly->Play();
  EXPECT_TRUE(label->GetObject().ActiveInHierarchy());
  auto* animator = label->GetObject().GetComponent<engine::Animator>();
  EXPECT_TRUE(animator->IsInState("FlyText"));
  // Lets the animation get well past its start, so that the zero after the second Play proves a
  // restart.
  p.w.StepSeconds(0.7);
  EXPECT_GT(animator->NormalizedTime(), 0.4f);
  fly->Play();
  EXPECT_NEAR(animator->NormalizedTime(), 0, 1e-3) << "again from its start";
}

// The joystick follows a drag from its centre, at most a full tilt, and lets go to zero;
// the holder hands the direction out as (x, y, 0).
TEST(UIControlsTest, TheJoystickReportsTheDragDirection) {
  Panel p("Templates/UI/Controls");
  game::UIControls* controls = game::UIControls::Instance();
  ASSERT_TRUE(controls) << "the holder is there from the start";
  EXPECT_EQ(controls->GetDir(), glm::vec3(0.0f));
  auto* stick = p.root->GetTransform().Find("Joystick");
  EXPECT_FALSE(stick->GetObject().ActiveSelf()) << "the stick itself is off";
  // The stick starts inactive, so it is switched on and given a frame before it is measured and
  // dragged.
  stick->GetObject().SetActive(true);
  p.w.Step();
  const auto corners = engine::RectTransform::Of(stick->GetObject())->WorldCorners();
  // Corners 0 and 2 are opposite, so their average is the centre and half their horizontal
  // distance the radius. Drags are given in radii, which keeps the expected tilt independent of
  // the stick's size.
  const glm::vec2 centre = glm::vec2(corners[0] + corners[2]) * 0.5f;
  const float radius = (corners[2].x - corners[0].x) * 0.5f;
  auto& input = p.w->GetInput();
  // Pointer events are queued and handled during a step, so a frame has to run before the
  // direction is read.
  input.QueuePointerDown(centre);
  p.w.Step();
  EXPECT_NEAR(glm::length(controls->GetDir()), 0, 1e-3);
  // A drag of half a radius gives a tilt of 0.5. Three radii along both axes is about 4.24 radii
  // long, so it is cut to length 1 with its direction kept: 0.7071 on each axis.
  struct Case {
    glm::vec2 to;
    glm::vec3 dir;
  } cases[] = {
      {{radius * 0.5f, 0}, {0.5f, 0, 0}},
      {{0, -radius * 0.25f}, {0, -0.25f, 0}},
      {{radius * 3, radius * 3}, {0.7071f, 0.7071f, 0}},  // held at the rim
  };
  for (const auto& c : cases) {
    input.QueuePointerMove(centre + c.to);
    p.w.Step();
    const glm::vec3 dir = controls->GetDir();
    EXPECT_NEAR(dir.x, c.dir.x, 0.02f);
    EXPECT_NEAR(dir.y, c.dir.y, 0.02f);
    EXPECT_EQ(dir.z, 0);
  }
  // Released far from the centre, so the zero comes from letting go and not from where the pointer
  // is.
  input.QueuePointerUp(centre + glm::vec2(radius * 3));
  p.w.Step();
  EXPECT_EQ(controls->GetDir(), glm::vec3(0.0f)) << "centred when let go";
}
