#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/CanvasGroup.h"
#include "game/presentation/LevelFraming.h"
#include "game/tutorial/Tutorial.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/OffscreenPicture.h"

using e2e_testing::UIState;

namespace {

// The booster bar and the trophy road at the bottom of a phone, a tall phone and a tablet,
// with no insets and with a platform's (a home bar below, a notch above). Pictures stay in
// $TMPDIR/bottlelift-game-pictures/ as edges-level-... and edges-menu-....
struct Size {
  int w, h;
  std::string Name() const { return std::to_string(w) + "x" + std::to_string(h); }
};
constexpr Size kSizes[] = {{540, 960}, {1080, 2400}, {1536, 2048}};

// The room a thumb and a rounded corner need below anything the player reads or taps.
float Margin(const Size& s) {
  return 0.035f * static_cast<float>(std::min(s.w, s.h));
}

engine::ScreenInsets PhoneInsets(const Size& s) {
  return {0, 0.05f * s.h, 0, 0.03f * s.h};
}

struct Edges {
  Edges(const Size& size, int savedLevel, bool insets)
      : size(size), p(size.w, size.h), g(p.w, savedLevel) {
    // Saved uses: every button in its open blue, none dimmed for want of coins.
    for (const char* uses : {"Booster1Uses", "Booster2Uses", "Booster3Uses"}) {
      p.w.prefs->SetInt(uses, 2);
    }
    if (insets) p.w->System<engine::Screen>().SetSafeAreaInsets(PhoneInsets(size));
    bottom = p.w->System<engine::Screen>().SafeAreaInsets().bottom + Margin(size);
    tag = size.Name() + (insets ? "-insets" : "");
  }
  Size size;
  testing_support::LogCapture quiet;
  e2e_testing::Picture p;
  game_testing::ScopedSettingsStore settings{p.w.assets.get()};
  e2e_testing::GameDriver g;
  float bottom = 0;  // the lowest a bottom element may reach, in pixels from the edge
  std::string tag;
};

bool BoosterBlue(glm::u8vec4 c) {
  return c.b > c.r + 60 && c.b > 150;
}

}  // namespace

// The bar's buttons and the road's markers stand at least the margin above the bottom edge
// (above the platform's inset too), and none of the buttons' blue is drawn below it.
TEST(ScreenEdgesPicture, TheBoosterBarAndTheRoadKeepOffTheBottomEdge) {
  for (const Size& size : kSizes) {
    for (const bool insets : {false, true}) {
      SCOPED_TRACE(size.Name() + (insets ? " with insets" : ""));
      {
        // The first level with every booster open.
        Edges e(size, e2e_testing::ShippedTutorialCount() + 1, insets);
        ASSERT_TRUE(e.g.ReachState(UIState::Start));
        e.p.w.StepSeconds(1.5);
        e.p.Take();
        e.p.Save("bottlelift-game-pictures", "edges-menu-" + e.tag);
        for (const char* marker : {"Marker 1", "Marker 2", "Marker 3", "Marker 4", "Trophy"}) {
          EXPECT_GE(e.p.RectOf({"Trophy Road", marker}).y, e.bottom) << marker;
        }
        EXPECT_LT(e.p.RectOf({"Trophy Road"}).Max().y, e.p.RectOf({"Main Menu", "Play"}).y)
            << "the road stays under the play button";

        ASSERT_TRUE(e.g.TapControl("OnStartGameClick"));
        ASSERT_TRUE(e.g.ReachState(UIState::ActionPhase));
        ASSERT_TRUE(e.g.RunUntil([&] { return e.g.Level() && e.g.Level()->LevelActive(); }));
        e.p.w.StepSeconds(0.5);
        e.p.Take();
        e.p.Save("bottlelift-game-pictures", "edges-level-" + e.tag);
        int shown = 0;
        for (const char* button : {"Booster 1", "Booster 2", "Booster 3"}) {
          if (!e.g.Active(("Booster Bar/Bar/Spread/" + std::string(button)).c_str())) continue;
          ++shown;
          const engine::UIRect r = e.p.RectOf({"Booster Bar", "Bar", "Spread", button});
          EXPECT_GE(r.y, e.bottom) << button;
          // Drawn where its rectangle says: its blue face ends above the margin.
          EXPECT_EQ(e.p.Share({r.x, 0, r.width, e.bottom}, 0, BoosterBlue), 0) << button;
          EXPECT_GT(e.p.Share(r, r.width * 0.2f, BoosterBlue), 0.3f) << button << " is drawn";
        }
        EXPECT_GT(shown, 0) << "the bar shows its buttons";
        if (insets) {
          const float top = size.h - PhoneInsets(size).top;
          EXPECT_LE(e.p.RectOf({"HUD", "Level Title"}).Max().y, top) << "the HUD under the notch";
        }
      }
    }
  }
}

// A first launch goes from the loading panel straight to the first lesson: the menu's
// panels never come up on the way, and while the game scene loads and is covered behind
// the panel, the panel is whole (opaque) and the spot where the play control would be
// looks exactly as it did before the game scene existed (loading-first-launch.png).
TEST(ScreenEdgesPicture, AFirstLaunchShowsNoMenuUnderTheLoadingPanel) {
  testing_support::LogCapture quiet;
  e2e_testing::Picture p;
  game_testing::ScopedSettingsStore settings{p.w.assets.get()};
  e2e_testing::GameDriver g(p.w, 0);
  const glm::vec2 playSpot(e2e_testing::kW * 0.5f, e2e_testing::kH * 0.15f);
  std::optional<glm::u8vec4> before;  // the spot while only the boot scene is there
  int covering = 0;
  auto menuShown = [&] {
    for (const char* panel : {"Main Menu", "Trophy Road", "Level Indicator", "Upgrade"}) {
      if (g.Active(panel)) return std::string(panel);
    }
    return std::string();
  };
  for (int frame = 0; frame < 60 * 10; ++frame) {
    SCOPED_TRACE(frame);
    game::SceneTransitionController* loading = game::SceneTransitionController::Instance();
    const bool lesson = game::Tutorial::Instance() && g.Level();
    if (!loading && lesson) break;
    const std::string shown = menuShown();
    ASSERT_EQ(shown, "") << "a menu panel is up under the loading panel";
    if (!loading) {
      p.w.Step();
      continue;
    }
    auto* group = loading->GetObject().GetComponent<engine::CanvasGroup>();
    const bool hiding = !group->BlocksRaycasts();
    if (hiding) {
      p.w.Step();
      continue;
    }
    p.Take();  // steps the frame
    if (!game::GameManager::Instance()) {
      if (group->Alpha() > 0) before = p.At(playSpot);
      continue;
    }
    ++covering;
    EXPECT_FLOAT_EQ(group->Alpha(), 1) << "the panel is whole over the loaded scene";
    ASSERT_TRUE(before) << "the panel showed before the scene loaded";
    const glm::u8vec4 now = p.At(playSpot);
    for (int c = 0; c < 3; ++c) {
      ASSERT_NEAR(now[c], (*before)[c], 3) << "the scene behind shows through at channel " << c;
    }
    if (covering == 30) p.Save("bottlelift-game-pictures", "loading-first-launch");
  }
  EXPECT_GT(covering, 10) << "the panel stood over the loaded scene for a while";
  ASSERT_TRUE(game::Tutorial::Instance() && g.Level()) << "the first lesson started";
  EXPECT_EQ(g.State(), UIState::ActionPhase);
}

namespace {

// The screen box round a set of world points.
engine::UIRect BoxOnScreen(e2e_testing::Picture& p, const std::vector<glm::vec3>& points) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const glm::vec3& corner : points) {
    const glm::vec2 s = p.OnScreen(corner);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Where a 3D label's glyphs can reach: its height and room for its glyphs, three at least,
// from its alignment point (the room the level framing keeps).
engine::UIRect LabelOnScreen(e2e_testing::Picture& p, const engine::TextLabel3D& label) {
  const float h = label.Size();
  const float w = h * 0.65f * static_cast<float>(std::max<size_t>(3, label.Text().size()));
  float left = -w / 2;
  if (label.GetAlignment() == engine::TextLabel3D::Alignment::Left) left = 0;
  if (label.GetAlignment() == engine::TextLabel3D::Alignment::Right) left = -w;
  const glm::mat4 m = label.GetTransform().LocalToWorldMatrix();
  std::vector<glm::vec3> corners;
  for (glm::vec2 c : {glm::vec2(left, -0.6f * h), glm::vec2(left + w, -0.6f * h),
                      glm::vec2(left, 0.6f * h), glm::vec2(left + w, 0.6f * h)}) {
    corners.push_back(glm::vec3(m * glm::vec4(c, 0, 1)));
  }
  return BoxOnScreen(p, corners);
}

float Gap(const engine::UIRect& a, const engine::UIRect& b) {
  const float dx = std::max({a.x - b.Max().x, b.x - a.Max().x, 0.0f});
  const float dy = std::max({a.y - b.Max().y, b.y - a.Max().y, 0.0f});
  return std::max(dx, dy);
}

}  // namespace

namespace {

void CheckTapesCounter(const char* levelName, const Size& size, const char* language) {
  // Asked for by name, the game goes straight into the level.
  game::GameManager::SetStartLevelOverride(std::string("Levels/") + levelName);
  Edges e(size, e2e_testing::ShippedTutorialCount() + 1, false);
  ASSERT_TRUE(e.p.w->L10n().SetLanguage(language));
  ASSERT_TRUE(e.g.RunUntil([&] { return e.g.Level() && e.g.Level()->LevelActive(); }));
  ASSERT_EQ(e.g.LevelName(), levelName);
  e.p.w.StepSeconds(0.5);
  e.p.Take();
  e.p.Save("bottlelift-game-pictures",
           std::string("tapes-counter-") + levelName + "-" + size.Name() + "-" + language);
  engine::Object& level = e.g.Level()->GetObject();
  engine::TextLabel3D* number = nullptr;
  engine::TextLabel3D* caption = nullptr;
  for (engine::TextLabel3D* label : level.GetComponentsInChildren<engine::TextLabel3D>()) {
    (label->GetObject().Name() == "Caption" ? caption : number) = label;
  }
  ASSERT_TRUE(number && caption);
  EXPECT_EQ(number->Text(), std::to_string(e.g.Level()->TapesLine()->TapesLeft()));
  EXPECT_EQ(caption->Text(), e.p.w->L10n().Translate("left"));
  if (std::string(language) == "de") {
    EXPECT_NE(caption->Text(), "left") << "translated";
  }
  // The level's progress pill under the coins says what it fills with, on screen.
  const engine::UIRect pill = e.p.RectOf({"Progress", "Slider"});
  const engine::UIRect named = e.p.RectOf({"Progress", "Caption"});
  EXPECT_LE(named.Max().y, pill.y + 1) << "the caption under the pill";
  EXPECT_GE(named.x, 0);
  EXPECT_LE(named.Max().x, size.w);
  EXPECT_TRUE(e.p.TextFits(*e.p.w->Find("Canvas")->GetTransform().Find("Progress/Caption"), named))
      << "the pill's caption outgrows its rectangle";
  engine::Transform* progressCaption =
      e.p.w->Find("Canvas")->GetTransform().Find("Progress/Caption");
  ASSERT_TRUE(progressCaption);
  EXPECT_EQ(progressCaption->GetObject().GetComponent<engine::TextLabel>()->Text(),
            e.p.w->L10n().Translate("Level progress"));

  // From the start of play until the head waits at the end of the track, so the tape
  // that comes onto the belt by the number is seen at every step of its way in.
  game::TapesLine& line = *e.g.Level()->TapesLine();
  const float travelBefore = line.Travel();
  for (int frame = 0; frame < 360 && !line.HasTapeToFetch(); ++frame) {
    for (const engine::TextLabel3D* text : {number, caption}) {
      const engine::UIRect label = LabelOnScreen(e.p, *text);
      for (const auto& tape : line.Queue()) {
        if (!tape->Renderer() || !tape->Renderer()->IsActiveAndEnabled()) continue;
        const engine::UIRect t = BoxOnScreen(e.p, game::PlayfieldCorners(tape->GetObject()));
        ASSERT_GE(Gap(label, t), t.width * 0.25f)
            << (text == caption ? "the caption and " : "the number and ")
            << tape->GetObject().Name() << " at frame " << frame;
      }
    }
    e.p.w.Step();
  }
  EXPECT_TRUE(line.HasTapeToFetch()) << "the head reached the end of the track";
  EXPECT_GT(line.Travel() - travelBefore, 0.5f) << "tapes came onto the belt while watched";
}

}  // namespace

// The progress pill under the coins and the tapes-left number by the belt carry a caption
// in the player's language, and the number and its caption stand clear of every tape on
// the track by at least a quarter of a tape's drawn width, with room for three digits, on
// every frame while the line creeps in (tapes come onto the belt right by the number):
// on boards framed differently (one or two platforms, short and long lines), at every size
// (tapes-counter-<level>-<size>-<language>.png).
TEST(ScreenEdgesPicture, TheTapesCounterSaysWhatItCountsAndKeepsClearOfTheTapes) {
  for (const char* levelName : {"Small", "TwoPlatforms", "Level07", "Level83"}) {
    for (const Size& size : kSizes) {
      for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(std::string(levelName) + " " + size.Name() + " " + language);
        CheckTapesCounter(levelName, size, language);
      }
    }
  }
}
