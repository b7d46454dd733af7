#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TweenAnimatedUIElement.h"
#include "game/ui/TweenAnimationBase.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/game/flow/UIFixtures.h"
#include "tests/support/TestWorld.h"

using nlohmann::json;
using namespace ui_testing;

namespace tween_panel_testing {

// Counts the hooks the base class calls.
class CountingPanel : public game::TweenAnimatedUIElement {
  ENGINE_COMPONENT(CountingPanel)
 public:
  void OnShow() override { ++shows; }
  void OnHide() override { ++hides; }
  int shows = 0;
  int hides = 0;
};

// A panel that refuses to be switched by the alternative pair, like the booster bar.
class StayingPanel final : public CountingPanel {
  ENGINE_COMPONENT(StayingPanel)
 public:
  bool SetActiveOnAlts() const override { return false; }
};

ENGINE_REGISTER_COMPONENT(CountingPanel)
ENGINE_REGISTER_COMPONENT(StayingPanel)

}  // namespace tween_panel_testing

namespace {

using tween_panel_testing::CountingPanel;

// A transparent panel that fades in and grows from 0.9 when shown, fades out when hidden
// (a missing entry in the list is skipped), and slides up from 200 below on the
// alternative show and back down on the alternative hide.
class TweenPanelTest : public ::testing::Test {
 protected:
  CountingPanel* Make(float hideDelay, const char* type = "CountingPanel") {
    json fields = AnimatedPanelFields(hideDelay, {"panel#FadeAnimation", "panel#ScaleAnimation"},
                                      {nullptr, "panel#FadeAnimation:1"},
                                      {"panel#TranslateAnimation"}, {"panel#TranslateAnimation:1"});
    json node = {{"name", "Panel"},
                 {"id", "panel"},
                 {"components", json::array({Rect(), Group(0), Component(type, fields), Fade(1),
                                             Scale(true), Fade(0), Translate({0, -200, 0}, true),
                                             Translate({0, -200, 0}, false)})}};
    engine::Object* o = board_testing::Build(*w, node);
    w.Step();
    panel = o->GetComponent<CountingPanel>();
    group = o->GetComponent<engine::CanvasGroup>();
    rect = o->GetComponent<engine::RectTransform>();
    fades = o->GetComponents<game::TweenAnimationBase>();
    return panel;
  }
  bool Active() const { return panel->GetObject().ActiveSelf(); }
  float Alpha() const { return group->Alpha(); }
  float ScaleX() const { return panel->GetTransform().LocalScale().x; }
  engine::Tween OutFade() const { return fades[2]->ActiveTween(); }

  testing_support::TestWorld w;
  CountingPanel* panel = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::RectTransform* rect = nullptr;
  std::vector<game::TweenAnimationBase*> fades;
};

TEST_F(TweenPanelTest, ShowPlaysTheInAnimationsTogetherAndASecondShowChangesNothing) {
  Make(0.3f);
  panel->Show();
  EXPECT_TRUE(panel->IsShown());
  EXPECT_FLOAT_EQ(ScaleX(), 0.9f);  // "from" jumps to the multiplied scale at once
  w.StepSeconds(0.1);
  const float alpha = Alpha(), scale = ScaleX();
  EXPECT_GT(alpha, 0.2f);
  EXPECT_LT(alpha, 0.5f);
  EXPECT_GT(scale, 0.9f);
  panel->Show();
  EXPECT_EQ(panel->shows, 1);
  EXPECT_FLOAT_EQ(ScaleX(), scale) << "the scale animation restarted";
  w.Step();
  EXPECT_GT(Alpha(), alpha) << "the fade restarted";
  w.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_FLOAT_EQ(ScaleX(), 1);
}

TEST_F(TweenPanelTest, HideFadesOutAndDeactivatesAfterTheDelay) {
  Make(0.3f);
  panel->Show();
  w.StepSeconds(0.5);
  panel->Hide();
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(panel->hides, 1);
  w.StepSeconds(0.25);
  EXPECT_TRUE(Active());
  EXPECT_LT(Alpha(), 0.3f);
  w.StepSeconds(0.1);
  EXPECT_FALSE(Active());
  EXPECT_FALSE(panel->HideIsPending());
}

// A hidden panel hidden again plays its out-animations and calls its hook, but schedules
// nothing: switched on by hand afterwards it stays on.
TEST_F(TweenPanelTest, HideOnAHiddenPanelReplaysOutAnimationsWithoutADeactivation) {
  Make(0.3f);
  panel->Show();
  w.StepSeconds(0.5);
  panel->Hide();
  w.StepSeconds(0.5);
  ASSERT_FALSE(Active());
  group->SetAlpha(1);
  panel->Hide();
  EXPECT_EQ(panel->hides, 2);
  EXPECT_TRUE(OutFade().IsActive());
  EXPECT_FALSE(panel->HideIsPending());
  panel->GetObject().SetActive(true);
  w.StepSeconds(0.6);
  EXPECT_TRUE(Active());
  EXPECT_FLOAT_EQ(Alpha(), 0);
}

// Shown again 0.1 s into hiding: the out-fade stops where it stands, the in-fade carries
// on from there and the object never goes off.
TEST_F(TweenPanelTest, ShowDuringHidingKeepsThePanelOn) {
  Make(0.3f);
  panel->Show();
  w.StepSeconds(0.5);
  panel->Hide();
  w.StepSeconds(0.1);
  const float alpha = Alpha();
  EXPECT_LT(alpha, 0.8f);
  panel->Show();
  EXPECT_FALSE(OutFade().IsActive());
  EXPECT_FALSE(panel->HideIsPending());
  w.Step();
  EXPECT_GE(Alpha(), alpha);
  w.StepSeconds(0.6);
  EXPECT_TRUE(Active());
  EXPECT_FLOAT_EQ(Alpha(), 1);
}

// A second hide while the first still waits restarts the wait, and a later show leaves
// nothing behind that switches the panel off.
TEST_F(TweenPanelTest, ASecondHideReplacesThePendingDeactivation) {
  Make(0.3f);
  panel->Show();
  w.StepSeconds(0.5);
  panel->Hide();
  w.StepSeconds(0.2);
  panel->Hide();
  w.StepSeconds(0.2);  // 0.4 s after the first hide
  EXPECT_TRUE(Active());
  EXPECT_TRUE(panel->HideIsPending());
  panel->Show();
  w.StepSeconds(1);
  EXPECT_TRUE(Active());
}

TEST_F(TweenPanelTest, ZeroHideDelayDeactivatesInTheSameCall) {
  Make(0);
  panel->Show();
  w.StepSeconds(0.5);
  panel->Hide();
  EXPECT_FALSE(Active());
  EXPECT_TRUE(OutFade().IsActive()) << "the out-animations still run, unseen";
  EXPECT_EQ(panel->hides, 1);
}

// Panels animate on unscaled time while their deactivation waits for game time.
TEST_F(TweenPanelTest, PausedGameStillAnimatesButDeactivatesOnlyWhenTimeRuns) {
  Make(0.3f);
  w->GetTime().SetTimeScale(0);
  panel->Show();
  w.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  panel->Hide();
  w.StepSeconds(1);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_TRUE(Active());
  w->GetTime().SetTimeScale(1);
  w.StepSeconds(0.35);
  EXPECT_FALSE(Active());
}

TEST_F(TweenPanelTest, InstantHideSwitchesOffWithoutAnimation) {
  Make(0.3f);
  panel->Show();
  w.StepSeconds(0.5);
  panel->InstantHide();
  EXPECT_FALSE(Active());
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(panel->hides, 1);
  EXPECT_FALSE(OutFade().IsActive());
}

// A negative delay is an authoring error that names the field; the panel still works, with
// no delay.
TEST_F(TweenPanelTest, NegativeHideDelayIsReportedAndTreatedAsNone) {
  testing_support::LogCapture quiet;
  Make(-1);
  ASSERT_FALSE(w.assets->Errors().empty());
  EXPECT_NE(w.assets->Errors().front().ToString().find("_hideDelay: expected seconds not below 0"),
            std::string::npos)
      << w.assets->Errors().front().ToString();
  panel->Show();
  panel->Hide();
  EXPECT_FALSE(Active());
}

// The alternative pair slides the panel; whether it also switches the object depends on
// the panel.
class TweenPanelAltTest : public TweenPanelTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(TweenPanelAltTest, AlternativeShowAndHideSlideAndFollowSetActiveOnAlts) {
  const bool switches = std::string(GetParam()) != "StayingPanel";
  Make(0.3f, GetParam());
  panel->GetObject().SetActive(false);
  panel->AltShow();
  EXPECT_EQ(Active(), switches);
  panel->GetObject().SetActive(true);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -200);
  w.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 0);
  panel->AltHide();
  w.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -200);
  EXPECT_EQ(Active(), !switches);
}

INSTANTIATE_TEST_SUITE_P(Panels, TweenPanelAltTest,
                         ::testing::Values("CountingPanel", "StayingPanel"));

}  // namespace
