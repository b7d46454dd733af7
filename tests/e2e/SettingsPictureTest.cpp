#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/text/TextSystem.h"
#include "engine/ui/TextLabel.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/OffscreenPicture.h"

using e2e_testing::UIState;

namespace {

// The shipped game drawn offscreen at a screen size; the frames read stay in
// $TMPDIR/bottlelift-game-pictures/.
struct Screen {
  testing_support::LogCapture quiet;
  e2e_testing::Picture p;
  game_testing::ScopedSettingsStore settings{p.w.assets.get()};
  e2e_testing::GameDriver g;
  int width, height;

  Screen(int w, int h, int savedLevel) : p(w, h), g(p.w, savedLevel), width(w), height(h) {}

  std::string Name(const char* what) {
    return std::string(what) + "-" + std::to_string(width) + "x" + std::to_string(height);
  }
  void Tap(std::initializer_list<const char*> path) { p.w.Tap(p.RectOf(path).Center()); }
  bool Inside(const engine::UIRect& inner, const engine::UIRect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.Max().x <= outer.Max().x + 0.5f && inner.Max().y <= outer.Max().y + 0.5f;
  }
  // Whether the label's text, laid out as the interface draws it, fits its rectangle.
  bool TextFits(std::initializer_list<const char*> path) {
    const engine::UIRect r = p.RectOf(path);
    engine::Transform* t = &p.w->Find("Canvas")->GetTransform();
    for (const char* name : path) {
      for (engine::Transform* c : t->Children()) {
        if (c->GetObject().Name() == name) {
          t = c;
          break;
        }
      }
    }
    auto* label = t->GetObject().GetComponent<engine::TextLabel>();
    if (!label) return false;
    const engine::UIRect box = engine::RectTransform::Of(t->GetObject())->Rect();
    const float width = box.width, height = box.height;
    const auto& block = engine::LayOutLabel(p.w->System<engine::TextSystem>(), *label, width,
                                            height, r.width / width, 0);
    return block.size.x <= r.width + 1 && block.size.y <= r.height + 1;
  }
  // Close to an authored sRGB colour, as the display shows it.
  static bool Near(glm::u8vec4 c, int r, int g, int b, int tolerance = 10) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
  }
};

struct Size {
  int w, h;
};
// A phone, a tall phone and a tablet.
constexpr Size kSizes[] = {{540, 960}, {1080, 2400}, {1536, 2048}};

std::string Rgb(glm::u8vec4 c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace

// The window sits whole on the screen with every row and text inside its card, every label
// fitting in every language, drawn in English and the longest language (and on the tall
// phone in Russian, Japanese and Korean too); the switches show the authored colours
// (#33B85C on, #9E948C off) as the display draws them, which hex colours read as linear
// would wash out.
TEST(SettingsPictureTest, TheWindowFitsEveryScreenAndShowsItsSwitches) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Screen s(size.w, size.h, e2e_testing::ShippedTutorialCount());
    ASSERT_TRUE(s.g.ReachState(UIState::Start));
    s.Tap({"Settings Button"});
    s.p.w.StepSeconds(0.6);
    s.p.w.Tap(s.p.RectOf({"Settings Window", "Card", "Sound", "Toggle"}).Center());
    s.p.w.StepSeconds(0.4);
    engine::Object& window =
        s.p.w->Find("Canvas")->GetTransform().Find("Settings Window")->GetObject();
    const std::string longest = s.p.ExpectTextsFitInEveryLanguage(window);
    std::printf("longest language of the settings window at %dx%d: %s\n", size.w, size.h,
                longest.c_str());
    std::vector<std::string> languages = {"en", longest};
    if (size.w == 1080) languages.insert(languages.end(), {"ru", "ja", "ko"});
    for (const std::string& language : languages) {
      SCOPED_TRACE(language);
      ASSERT_TRUE(s.p.w->L10n().SetLanguage(language));
      s.p.Take();
      s.p.Save("bottlelift-game-pictures",
               s.Name(("settings-window" + (language == "en" ? "" : "-" + language)).c_str()));
      const engine::UIRect screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
      const engine::UIRect card = s.p.RectOf({"Settings Window", "Card"});
      EXPECT_TRUE(s.Inside(card, screen));
      EXPECT_TRUE(s.TextFits({"Settings Window", "Card", "Title"}));
      for (const char* row : {"Sound", "Haptics", "Colour Symbols", "Language"}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(s.Inside(s.p.RectOf({"Settings Window", "Card", row}), card));
        EXPECT_TRUE(s.TextFits({"Settings Window", "Card", row, "Label"}));
      }
      EXPECT_TRUE(s.TextFits({"Settings Window", "Card", "Language", "Switch", "Name"}));
      // The close badge sits on the card's corner, whole on the screen.
      const engine::UIRect close = s.p.RectOf({"Settings Window", "Card", "Close"});
      EXPECT_TRUE(s.Inside(close, screen));
      EXPECT_TRUE(card.Contains(close.Center()));

      // Sampled on the pill's left end, clear of the icons.
      auto back = [&](const char* row) {
        const engine::UIRect r = s.p.RectOf({"Settings Window", "Card", row, "Toggle"});
        return s.p.At({r.x + r.width * 0.12f, r.Center().y});
      };
      EXPECT_TRUE(Screen::Near(back("Sound"), 0x9E, 0x94, 0x8C)) << Rgb(back("Sound"));
      EXPECT_TRUE(Screen::Near(back("Haptics"), 0x33, 0xB8, 0x5C)) << Rgb(back("Haptics"));
      // The board behind is dimmed, not hidden.
      const glm::u8vec4 corner = s.p.At({4, 4});
      EXPECT_LT(e2e_testing::Luma(corner), 110) << Rgb(corner);
    }
  }
}

// The language list holds the twelve entries whole inside its panel at every size, in two
// columns without overlap, each name fitting its entry, the shown language's entry green.
TEST(SettingsPictureTest, TheLanguageListFitsTwelveEntriesAtEverySize) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Screen s(size.w, size.h, e2e_testing::ShippedTutorialCount());
    ASSERT_TRUE(s.g.ReachState(UIState::Start));
    ASSERT_TRUE(s.p.w->L10n().SetLanguage("ru"));
    s.Tap({"Settings Button"});
    s.p.w.StepSeconds(0.6);
    s.Tap({"Settings Window", "Card", "Language", "Switch"});
    s.p.w.StepSeconds(0.4);
    s.p.Take();
    s.p.Save("bottlelift-game-pictures", s.Name("settings-languages"));
    const engine::UIRect screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
    const engine::UIRect panel = s.p.RectOf({"Settings Window", "Language List", "Panel"});
    EXPECT_TRUE(s.Inside(panel, screen));
    EXPECT_TRUE(s.TextFits({"Settings Window", "Language List", "Panel", "Title"}));
    const auto codes = s.p.w->L10n().Languages();
    ASSERT_EQ(codes.size(), 12u);
    std::vector<engine::UIRect> entries;
    for (const std::string& code : codes) {
      SCOPED_TRACE(code);
      const std::string name = "Language " + code;
      const engine::UIRect r =
          s.p.RectOf({"Settings Window", "Language List", "Panel", "Entries", name.c_str()});
      EXPECT_TRUE(s.Inside(r, panel));
      EXPECT_GE(r.height, 40.0f * size.w / 1080) << "big enough to tap";
      EXPECT_TRUE(s.TextFits(
          {"Settings Window", "Language List", "Panel", "Entries", name.c_str(), "Name"}));
      for (const engine::UIRect& other : entries) {
        EXPECT_FALSE(r.x < other.Max().x - 1 && other.x < r.Max().x - 1 &&
                     r.y < other.Max().y - 1 && other.y < r.Max().y - 1)
            << "overlaps another entry";
      }
      entries.push_back(r);
      // Sampled just under the pill's top edge, above the name.
      const glm::u8vec4 c = s.p.At({r.Center().x, r.Max().y - r.height * 0.1f});
      if (code == "ru") {
        EXPECT_TRUE(Screen::Near(c, 0x33, 0xB8, 0x5C, 16)) << "the shown one " << Rgb(c);
      } else {
        EXPECT_TRUE(Screen::Near(c, 0xF2, 0x8C, 0x26, 16)) << Rgb(c);
      }
    }
  }
}

// The road lies under the play button: the markers behind the
// saved level green with a check, the current one orange in a ring, the upcoming ones
// pale dots and the trophy greyed out until it is reached.
TEST(SettingsPictureTest, TheTrophyRoadShowsWhereThePlayerIs) {
  struct Size {
    int w, h;
  } sizes[] = {{540, 960}, {1080, 2400}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    // A regular level (lessons skip the main menu) at the road's third stop of five.
    int level = e2e_testing::ShippedTutorialCount();
    while (level % 5 != 2) ++level;
    Screen s(size.w, size.h, level);
    ASSERT_TRUE(s.g.ReachState(UIState::Start));
    s.p.w.StepSeconds(1.5);
    s.p.Take();
    s.p.Save("bottlelift-game-pictures", s.Name("trophy-road"));
    const engine::UIRect road = s.p.RectOf({"Trophy Road"});
    const engine::UIRect screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
    for (const char* marker : {"Marker 1", "Marker 2", "Marker 3", "Marker 4", "Trophy"}) {
      EXPECT_TRUE(s.Inside(s.p.RectOf({"Trophy Road", marker}), road)) << marker;
    }
    EXPECT_TRUE(s.Inside(road, screen));
    EXPECT_LT(road.Max().y, s.p.RectOf({"Main Menu", "Play"}).y) << "under the play button";

    auto centre = [&](const char* marker, glm::vec2 offset = {0, 0}) {
      const engine::UIRect r = s.p.RectOf({"Trophy Road", marker});
      return s.p.At(r.Center() + offset * r.width);
    };
    for (const char* done : {"Marker 1", "Marker 2"}) {
      const glm::u8vec4 back = centre(done, {-0.3f, 0});
      EXPECT_TRUE(Screen::Near(back, 0x33, 0xB8, 0x5C, 16)) << done << " " << Rgb(back);
      const glm::u8vec4 tick = centre(done, {-0.1f, -0.02f});
      EXPECT_GT(e2e_testing::Luma(tick), 200) << "the check " << Rgb(tick);
    }
    const glm::u8vec4 current = centre("Marker 3");
    EXPECT_TRUE(Screen::Near(current, 0xFF, 0x99, 0x1A, 16)) << Rgb(current);
    const glm::u8vec4 ring = centre("Marker 3", {0.44f, 0});
    EXPECT_GT(e2e_testing::Luma(ring), 220) << "the ring " << Rgb(ring);
    const glm::u8vec4 next = centre("Marker 4");
    EXPECT_GT(e2e_testing::Luma(next), 200) << Rgb(next);
    const glm::u8vec4 trophy = centre("Trophy", {0, 0.22f});
    EXPECT_TRUE(std::abs(trophy.r - trophy.b) < 40 && trophy.r > 110) << "grey " << Rgb(trophy);
  }
}
