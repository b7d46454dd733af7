#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/text/Utf8Reader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "tests/e2e/OffscreenPicture.h"

using namespace engine;

namespace {

// Titles in the scripts M+ 1 does not cover all of, drawn offscreen as the game draws its
// titles: white letters, a dark outline and a soft shadow, on a sky-blue panel. The
// pictures stay in $TMPDIR/bottlelift-game-pictures/script-fonts-WxH.png.
struct Line {
  const char* language;
  const char* font;
  const char* text;
};
const Line kLines[] = {
    {"ru", "Fonts/Mplus1-Black", "УРОВЕНЬ ПРОЙДЕН!"},
    {"ru", "Fonts/Mplus1-Bold", "Пройдено уровней: 12"},
    {"ja", "Fonts/Mplus1-Black", "レベルクリア！"},
    {"ja", "Fonts/Mplus1-Bold", "もう一度 続ける 設定"},
    {"ko", "Fonts/Mplus1-Black", "레벨 완료!"},
    {"ko", "Fonts/Mplus1-Bold", "다시 시도 계속 설정 12"},
    {"mixed", "Fonts/Mplus1-Black", "Level 12 Ещё 레벨 レベル"},
};
const Color kFill{1, 1, 1, 1}, kOutline{0.35f, 0.05f, 0.05f, 1}, kSky{0.35f, 0.65f, 0.95f, 1};

bool Near(glm::u8vec4 c, const Color& want, int tolerance) {
  return std::abs(c.r - want.r * 255) < tolerance && std::abs(c.g - want.g * 255) < tolerance &&
         std::abs(c.b - want.b * 255) < tolerance;
}

}  // namespace

// Every glyph of every line is drawn at each screen size, from whichever face holds it:
// each letter's box shows the white fill, each line its dark outline, and no code point
// went without a face.
class ScriptFontsPicture : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(ScriptFontsPicture, RussianJapaneseAndKoreanTitlesDrawEveryGlyphOutlined) {
  testing_support::LogCapture log;
  const glm::ivec2 screen = GetParam();
  e2e_testing::Picture p(screen.x, screen.y);
  Object* canvasObject = p.w->CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->SetMatchWidthOrHeight(0);
  canvas->Refresh();
  p.w->System<CanvasSystem>().Refresh();
  auto rect = [&](const std::string& name, glm::vec2 position, glm::vec2 size) {
    Object* o = p.w->CreateObject(name, &canvasObject->GetTransform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return o;
  };
  rect("Sky", {0, 0}, {4000, 4000})->AddComponent<Image>()->SetColor(kSky);
  std::vector<TextLabel*> labels;
  for (size_t i = 0; i < std::size(kLines); ++i) {
    Object* o = rect(std::string("Line ") + kLines[i].language + std::to_string(i),
                     {0, 600 - 190.0f * static_cast<float>(i)}, {1000, 170});
    auto* l = o->AddComponent<TextLabel>();
    l->SetText(kLines[i].text);
    l->SetFont(kLines[i].font);
    l->SetFontSize(i % 2 == 0 ? 80 : 64);
    l->SetWrapping(false);
    l->SetColor(kFill);
    l->SetOutlineWidth(6);
    l->SetOutlineColor(kOutline);
    l->SetShadow(true);
    labels.push_back(l);
  }
  ASSERT_NO_FATAL_FAILURE(p.Take());
  p.Save("bottlelift-game-pictures",
         "script-fonts-" + std::to_string(screen.x) + "x" + std::to_string(screen.y));

  TextSystem& text = p.w->System<TextSystem>();
  EXPECT_EQ(text.MissingCodePoints(), 0u) << "a letter no face has";
  EXPECT_EQ(text.DroppedGlyphs(), 0u);
  for (TextLabel* l : labels) {
    SCOPED_TRACE(l->Text());
    const auto c = RectTransform::Of(l->GetObject())->WorldCorners();
    const UIRect r{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    const float scale = r.width / RectTransform::Of(l->GetObject())->Rect().width;
    const TextBlock& block = LayOutLabel(text, *l, r.width / scale, r.height / scale, scale, 0.5f);
    ASSERT_LE(block.size.x, r.width) << "the line fits its rectangle";
    // The block sits centred in the rectangle; y is up on screen, down in the block.
    const glm::vec2 topLeft(r.x + (r.width - block.size.x) * 0.5f,
                            r.y + r.height - (r.height - block.size.y) * 0.5f);
    int fills = 0;
    for (const PlacedGlyph& g : block.glyphs) {
      if (g.layer != TextLayer::Fill) continue;
      ++fills;
      // The middle of the letter's box, clear of its neighbours' edges.
      const glm::vec2 size = g.max - g.min;
      const UIRect box{topLeft.x + g.min.x + size.x * 0.15f, topLeft.y - g.max.y + size.y * 0.15f,
                       size.x * 0.7f, size.y * 0.7f};
      EXPECT_GT(p.Share(box, 0, [](glm::u8vec4 px) { return Near(px, kFill, 40); }), 0.04f)
          << "glyph " << fills << " shows no fill";
    }
    int letters = 0;
    for (Utf8Reader rd(l->Text()); !rd.Done();) letters += rd.Next() != ' ';
    EXPECT_EQ(fills, letters) << "a fill quad for every letter";
    // The outline: red over the blue sky (the shadow only darkens it), around the letters.
    EXPECT_GT(p.Share(r, 0, [](glm::u8vec4 px) { return px.r > px.b + 40; }), 0.01f)
        << "the outline is drawn";
  }
  for (const std::string& line : log.lines) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScriptFontsPicture,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2400),
                                           glm::ivec2(1536, 2048)));
