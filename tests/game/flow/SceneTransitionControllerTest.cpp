#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/data/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/data/StaticPrefs.h"
#include "game/flow/LevelTransitionController.h"
#include "game/flow/SceneTransitionController.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

using game::SceneTransitionController;
using game::StaticPrefs;
using nlohmann::json;

namespace {

std::string Expected(float bar) {
  char s[64];
  std::snprintf(s, sizeof s, "Loading: %.2f%%", static_cast<double>(bar * 100.0f));
  return s;
}

// The shipped loading screen (60..80 % for the real load, fills over the shipped loading
// time) in a boot scene, loading a game scene with or without the shipped cover.
class LoadingScreenTest : public ::testing::Test {
 protected:
  explicit LoadingScreenTest(unsigned seed = 12345) : settings(w.assets.get()) {
    w->GetRandom().SetSeed(seed);
    StaticPrefs::SetLoadingComplete(false);
    SceneTransitionController::OnGameSceneCovered = [this] {
      ++covered;
      loadingCompleteWhenCovered = StaticPrefs::LoadingComplete();
    };
    w.assets->AddSource(
        "Scenes/Covered",
        {{"type", "Scene"},
         {"fields", {{"objects", json::array({{{"template", "Templates/Core/Level Cover"}}})}}}});
    w.assets->AddSource(
        "Scenes/Bare",
        {{"type", "Scene"}, {"fields", {{"objects", json::array({{{"name", "Ground"}}})}}}});
    auto t = w.assets->Load<engine::Template>("Templates/Core/Loading Screen");
    screen = w->Instantiate(*t);
    bootThing = w->CreateObject("Boot Thing");
    EXPECT_TRUE(w.assets->Errors().empty()) << w.assets->Errors().front().ToString();
    loading = screen->GetComponent<SceneTransitionController>();
    slider = screen->GetComponentInChildren<engine::Slider>();
    text = screen->GetTransform()
               .Find("Panel/Progress Text")
               ->GetObject()
               .GetComponent<engine::TextLabel>();
    group = screen->GetComponent<engine::CanvasGroup>();
    w.Step();
  }
  ~LoadingScreenTest() override { SceneTransitionController::OnGameSceneCovered = nullptr; }

  struct Frame {
    float bar;
    std::string text;
    double time;
    float alpha;
  };
  // Steps until the bar is full, noting every frame.
  std::vector<Frame> RunToFull(double limit = 3) {
    std::vector<Frame> frames;
    for (double t = 0; t < limit && (frames.empty() || frames.back().bar < 1); t += w.kDt) {
      w.Step();
      frames.push_back({slider->Value(), text->Text(), w->GetTime().TimeSeconds(), group->Alpha()});
    }
    return frames;
  }

  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings;
  engine::Object* screen = nullptr;
  engine::Ref<engine::Object> bootThing;
  SceneTransitionController* loading = nullptr;
  engine::Slider* slider = nullptr;
  engine::TextLabel* text = nullptr;
  engine::CanvasGroup* group = nullptr;
  int covered = 0;
  bool loadingCompleteWhenCovered = true;
};

TEST_F(LoadingScreenTest, StartsTransparentEmptyAndAtZero) {
  EXPECT_EQ(SceneTransitionController::Instance(), loading);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  EXPECT_FLOAT_EQ(slider->Value(), 0);
  EXPECT_EQ(text->Text(), "Loading: 0.00%");
}

// The progress text is a localisation term, shown again in a new language at once.
TEST_F(LoadingScreenTest, ProgressTextFollowsTheLanguage) {
  loading->SetProgress(0.5f);
  ASSERT_TRUE(w->L10n().SetLanguage("de"));
  EXPECT_EQ(text->Text(), "Laden: 50.00%");
  ASSERT_TRUE(w->L10n().SetLanguage("en"));
  EXPECT_EQ(text->Text(), "Loading: 50.00%");
}

// The real load starts once the panel is opaque and holds at 0.9 before the scene
// activates, which counts as complete: the bar stops at the drawn cap, a whole percentage
// in 60..79, then fills to 1 over the loading time with the text following at two decimals.
class LoadingScreenSeedTest : public LoadingScreenTest,
                              public ::testing::WithParamInterface<unsigned> {
 protected:
  LoadingScreenSeedTest() : LoadingScreenTest(GetParam()) {}
};

TEST_P(LoadingScreenSeedTest, BarStopsAtTheCapThenFillsOverTheLoadingTime) {
  // Every value the bar takes, frames or not: the fill starts in the frame the cap is set.
  std::vector<float> values;
  slider->OnValueChanged.Subscribe([&](float v) { values.push_back(v); });
  loading->LoadScene("Covered");
  std::vector<Frame> frames = RunToFull();
  ASSERT_FALSE(frames.empty());
  size_t opaque = 0;
  while (opaque < frames.size() && frames[opaque].alpha < 1) {
    EXPECT_EQ(frames[opaque].bar, 0) << "nothing loads under a panel still fading in";
    ++opaque;
  }
  ASSERT_LT(opaque, frames.size());
  const double start = frames[opaque].time;
  ASSERT_FLOAT_EQ(frames.back().bar, 1);
  EXPECT_EQ(frames.back().text, "Loading: 100.00%");

  size_t v = 0;
  while (v < values.size() && values[v] < 0.5f) ++v;
  ASSERT_LT(v, values.size());
  const float capped = values[v];
  EXPECT_GE(capped, 0.60f);
  EXPECT_LT(capped, 0.80f);
  EXPECT_NEAR(capped * 100, std::round(capped * 100), 1e-3) << "a whole percentage";
  ASSERT_GT(v, 0u);
  EXPECT_LT(values[v - 1], capped) << "the share of the real load came first";

  size_t cap = 0;
  while (cap < frames.size() && frames[cap].bar < capped) ++cap;
  ASSERT_LT(cap, frames.size());
  EXPECT_LT(frames[cap].time - start, 0.1) << "the real load takes a few frames";

  const double fillTime =
      game::SettingsFacade::Instance().StartupSettings().LoadingScreenDuration();
  EXPECT_NEAR(frames.back().time - frames[cap].time, fillTime, 2.5 * w.kDt);
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i].text, Expected(frames[i].bar));
    if (i > 0) {
      EXPECT_GE(frames[i].bar, frames[i - 1].bar);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LoadingScreenSeedTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

// The panel survives the load, hands over to the loaded scene's cover, runs the covered
// hook once, and only its fade-out marks loading complete and removes it. A second load
// request is ignored.
TEST_F(LoadingScreenTest, HandsOverToTheCoverThenFadesOutAndGoes) {
  loading->LoadScene("Covered");
  loading->LoadScene("Bare");
  w.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  EXPECT_FALSE(bootThing) << "the boot scene is gone";
  ASSERT_NE(game::LevelTransitionController::Instance(), nullptr);
  engine::Ref<engine::Object> panel(screen);
  EXPECT_TRUE(group->BlocksRaycasts()) << "taps stay off the loading game";
  for (int i = 0; i < 120 && covered == 0; ++i) w.Step();
  ASSERT_EQ(covered, 1);
  ASSERT_TRUE(panel) << "still fading out";
  EXPECT_FALSE(group->BlocksRaycasts()) << "a fading panel lets taps through";
  w.StepSeconds(2);
  EXPECT_EQ(covered, 1);
  EXPECT_FALSE(loadingCompleteWhenCovered);
  EXPECT_TRUE(StaticPrefs::LoadingComplete());
  EXPECT_FALSE(panel);
  EXPECT_EQ(SceneTransitionController::Instance(), nullptr);
}

// With no cover in the loaded scene the panel waits, full and shown; a cover that turns
// up later is used.
TEST_F(LoadingScreenTest, WaitsForACoverToExist) {
  engine::Ref<engine::Object> panel(screen);
  loading->LoadScene("Bare");
  w.StepSeconds(3);
  EXPECT_TRUE(panel);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  EXPECT_EQ(covered, 0);
  EXPECT_FALSE(StaticPrefs::LoadingComplete());

  auto t = w.assets->Load<engine::Template>("Templates/Core/Level Cover");
  w->Instantiate(*t);
  w.StepSeconds(0.2);
  EXPECT_EQ(covered, 0) << "not before the cover is down";
  w.StepSeconds(1.5);
  EXPECT_EQ(covered, 1);
  EXPECT_TRUE(StaticPrefs::LoadingComplete());
  EXPECT_FALSE(panel);
}

}  // namespace
