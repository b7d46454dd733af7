#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/l10n/Localization.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/e2e/GameDriver.h"
#include "tests/support/SampleTexts.h"
#include "tools/AutoPlayer.h"

using e2e_testing::UIState;

namespace {

struct Size {
  int w, h;
};

// The game headless but drawn every frame (on a back end that keeps nothing), so every
// label's text is laid out on the atlas frame by frame as on a screen.
struct Session : e2e_testing::Game {
  engine::NullRenderBackend backend;
  engine::TextSystem& text = w->System<engine::TextSystem>();

  explicit Session(Size size) : Game(0) {
    w->System<engine::RenderSystem>().SetBackend(&backend);
    w->System<engine::Screen>().SetSize(size.w, size.h);
  }
  ~Session() { w->System<engine::RenderSystem>().SetBackend(nullptr); }

  // Lets the game play itself through the taps a person makes until `levels` more levels
  // are won, then back to the menu.
  void AutoplayLevels(int levels) {
    ASSERT_TRUE(RunUntil([&] { return Prefs() != nullptr; })) << "the game did not boot";
    const int target = Prefs()->LevelIndex() + levels;
    engine::Object* player = w->CreateObject("Autoplay");
    w->DontDestroyOnLoad(player);
    player->AddComponent<tools::AutoPlayer>();
    const bool won = RunUntil([&] { return Prefs()->LevelIndex() >= target; }, 240.0 * levels);
    w->Destroy(player);
    ASSERT_TRUE(won) << "stuck in " << LevelName();
    ASSERT_TRUE(TapEndScreenControl());
    ASSERT_TRUE(ReachState(UIState::Start));
  }
  void OpenAndCloseSettings() {
    ASSERT_TRUE(TapPart("Settings Button"));
    w.StepSeconds(0.6);
    ASSERT_TRUE(Active("Settings Window"));
    ASSERT_TRUE(TapPart("Settings Window/Card/Close"));
    w.StepSeconds(0.6);
  }
  // Every shipped language in turn, its settings window opened and closed.
  void VisitShippedLanguages() {
    for (const std::string& code : w->L10n().Languages()) {
      SCOPED_TRACE(code);
      ASSERT_TRUE(w->L10n().SetLanguage(code));
      ASSERT_NO_FATAL_FAILURE(OpenAndCloseSettings());
    }
    ASSERT_TRUE(w->L10n().SetLanguage("en"));
  }
  // The twelve languages' sample texts on a label over the menu, as a title (outlined,
  // shadowed, large) and as body text, a few frames each while the game draws its own.
  void ShowSampleTexts() {
    engine::Object* canvas = w->Find("Canvas");
    ASSERT_TRUE(canvas);
    engine::Object* o = w->CreateObject("Sample Text", &canvas->GetTransform());
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0.05f, 0.3f}, {0.95f, 0.7f});
    rt->SetSizeDelta({0, 0});
    auto* label = o->AddComponent<engine::TextLabel>();
    label->SetFont("Fonts/Mplus1-Black");
    for (const auto& sample : testing_support::SampleTexts()) {
      SCOPED_TRACE(sample.language);
      for (std::string_view t : sample.texts) {
        label->SetText(t);
        for (const auto& [size, outline] :
             {std::pair{110.0f, 6.0f}, {64.0f, 4.0f}, {36.0f, 0.0f}}) {
          label->SetFontSize(size);
          label->SetOutlineWidth(outline);
          label->SetShadow(outline > 0);
          w.StepFrames(3);
        }
      }
    }
    w->Destroy(o);
    w.Step();
    // The renderer laid the samples out: their Hangul brought its face in.
    engine::FontLibrary& fonts = text.Fonts();
    bool hangul = false;
    for (int i = 0; i < fonts.FaceCount(); ++i)
      hangul = hangul || fonts.Face(i).File().filename() == "NanumSquareRoundEB.ttf";
    EXPECT_TRUE(hangul);
  }
  // No glyph laid out so far went undrawn or lacked a face, and the atlas kept within its
  // bound.
  void ExpectEveryGlyphDrawn(const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(text.DroppedGlyphs(), 0u);
    EXPECT_EQ(text.MissingCodePoints(), 0u);
    EXPECT_LE(text.Atlas().PageCount(), engine::GlyphAtlas::MaxPages);
  }
};

// A long session at each screen size: the lessons and the first levels played through the
// menu, the settings window in every shipped language, a level in German, texts in all
// twelve languages (Cyrillic, kana, kanji and Hangul among them) and a resize. Every
// label's every glyph is drawn throughout, and the atlas stays inside its page bound.
TEST(GlyphAtlasSessionTest, ALongSessionDrawsEveryGlyphAtEverySize) {
  const Size sizes[] = {{540, 960}, {1080, 2400}, {1536, 2048}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Session s(size);
    const int tutorials = e2e_testing::ShippedTutorialCount();
    ASSERT_NO_FATAL_FAILURE(s.AutoplayLevels(tutorials + 2));
    s.ExpectEveryGlyphDrawn("the lessons and two levels");
    ASSERT_NO_FATAL_FAILURE(s.OpenAndCloseSettings());
    ASSERT_TRUE(s.w->L10n().SetLanguage("de"));
    ASSERT_NO_FATAL_FAILURE(s.OpenAndCloseSettings());
    ASSERT_NO_FATAL_FAILURE(s.AutoplayLevels(1));
    s.ExpectEveryGlyphDrawn("settings and a level in German");
    ASSERT_NO_FATAL_FAILURE(s.VisitShippedLanguages());
    ASSERT_NO_FATAL_FAILURE(s.ShowSampleTexts());
    s.ExpectEveryGlyphDrawn("every language's texts");
    // Turned to the next size: every label at new pixel sizes.
    const Size next = size.w == 540 ? Size{1536, 2048} : Size{540, 960};
    s.w->System<engine::Screen>().SetSize(next.w, next.h);
    s.w.StepSeconds(1);
    ASSERT_TRUE(s.w->L10n().SetLanguage("en"));
    ASSERT_NO_FATAL_FAILURE(s.OpenAndCloseSettings());
    ASSERT_NO_FATAL_FAILURE(s.ShowSampleTexts());
    ASSERT_NO_FATAL_FAILURE(s.AutoplayLevels(1));
    s.ExpectEveryGlyphDrawn("a resize, every language's texts again and a level");
    // The session drew text all along.
    EXPECT_GT(s.backend.Frames(), 3000);
    EXPECT_GT(s.text.Atlas().GlyphCount(), 100u);
  }
}

}  // namespace
