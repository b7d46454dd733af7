#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "game/board/Bottle.h"
#include "game/board/ColorSymbol.h"
#include "game/presentation/CameraController.h"
#include "game/services/PlayerPrefsManager.h"

#include "tests/e2e/GameDriver.h"
#include "tests/e2e/OffscreenPicture.h"

using e2e_testing::kH;
using e2e_testing::kW;
using e2e_testing::UIState;

namespace {

// The head-up display over a level with a moves limit, drawn offscreen at 540×960; only the
// frame read is drawn. The picture stays in $TMPDIR/bottlelift-game-pictures/hud.png.
class HudPicture : public ::testing::Test {
 protected:
  testing_support::LogCapture quiet;
  e2e_testing::Picture p;
  game_testing::ScopedSettingsStore settings{p.w.assets.get()};
  e2e_testing::GameDriver g{p.w, 3};
};

}  // namespace

// Every part sits whole inside the top band (12 % of the height): restart on the left,
// the title banner and the moves under it in the middle, the coins on the right.
TEST_F(HudPicture, ThePartsSitInTheTopBandWhereTheLayoutPutsThem) {
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  p.Take();
  p.Save("bottlelift-game-pictures", "hud");

  const float band = kH * 0.88f;
  struct Part {
    const char* name;
    float fromX, toX;  // the share of the width its centre lies in
  } parts[] = {{"Restart Button", 0, 0.34f},
               {"Level Title", 0.4f, 0.6f},
               {"Moves Counter", 0.4f, 0.6f},
               {"Coins", 0.66f, 1}};
  for (const auto& part : parts) {
    SCOPED_TRACE(part.name);
    const engine::UIRect r = p.RectOf({"HUD", part.name});
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.Max().x, kW) << "not clipped on the right";
    EXPECT_GE(r.y, band) << "inside the top band";
    EXPECT_LE(r.Max().y, kH);
    EXPECT_GE(r.Center().x, kW * part.fromX);
    EXPECT_LE(r.Center().x, kW * part.toX);
  }
  EXPECT_LE(p.RectOf({"HUD", "Moves Counter"}).Max().y, p.RectOf({"HUD", "Level Title"}).y + 1)
      << "the counter under the title";

  // Drawn, not just placed: the banner's orange, the coin's gold, the button's blue.
  const glm::u8vec4 banner =
      p.At(p.RectOf({"HUD", "Level Title", "Back"}).Center() + glm::vec2(-80, 0));
  EXPECT_TRUE(banner.r > 200 && banner.g > 100 && banner.g < 190 && banner.b < 110)
      << int(banner.r) << "," << int(banner.g) << "," << int(banner.b);
  const glm::u8vec4 coin = p.At(p.RectOf({"HUD", "Coins", "Icon"}).Center() + glm::vec2(-12, 0));
  EXPECT_TRUE(coin.r > 200 && coin.g > 150 && coin.b < 120)
      << int(coin.r) << "," << int(coin.g) << "," << int(coin.b);
  const glm::u8vec4 restart =
      p.At(p.RectOf({"HUD", "Restart Button"}).Center() + glm::vec2(0, -22));
  EXPECT_TRUE(restart.b > 170 && restart.r < 120)
      << int(restart.r) << "," << int(restart.g) << "," << int(restart.b);
}

// On a bonus level with a moves limit and on a timed one, at a small phone, a tall one and a
// tablet, every label of the head-up display and of the tapes' counter fits in every
// language; the longest is drawn (hud-<kind>-WxH-CODE.png).
TEST(HudLanguagesPicture, EveryLabelFitsInEveryLanguage) {
  struct Size {
    int w, h;
  } sizes[] = {{540, 960}, {1080, 2400}, {1536, 2048}};
  struct Kind {
    const char* name;
    int level;
  } kinds[] = {{"moves", e2e_testing::ShippedTutorialCount() + 2},  // a bonus level
               {"time", 4}};                                        // Locked: timed
  for (const Size& size : sizes) {
    for (const Kind& kind : kinds) {
      const std::string tag =
          std::string(kind.name) + "-" + std::to_string(size.w) + "x" + std::to_string(size.h);
      SCOPED_TRACE(tag);
      testing_support::LogCapture quiet;
      e2e_testing::Picture p(size.w, size.h);
      game_testing::ScopedSettingsStore settings{p.w.assets.get()};
      e2e_testing::GameDriver g{p.w, kind.level};
      ASSERT_TRUE(g.ReachState(UIState::Start));
      ASSERT_TRUE(g.TapControl("OnStartGameClick"));
      ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
      p.w.StepSeconds(0.5);
      engine::Transform* hud = p.w->Find("Canvas")->GetTransform().Find("HUD");
      ASSERT_TRUE(hud);
      const std::string longest = p.ExpectTextsFitInEveryLanguage(hud->GetObject());
      std::printf("longest language of the HUD (%s): %s\n", tag.c_str(), longest.c_str());
      ASSERT_TRUE(p.w->L10n().SetLanguage(longest));
      p.Take();
      p.Save("bottlelift-game-pictures", "hud-" + tag + "-" + longest);
    }
  }
}

// With colour symbols switched on, the symbol of each free bottle and of each tape on the
// belt is drawn where it stands: the picture changes around it, and not on the counters.
TEST_F(HudPicture, ColourSymbolsAreDrawnOnTheirBottlesAndTapes) {
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  p.w.StepSeconds(1);
  p.Take();
  const engine::Bitmap off = p.img;
  g.Prefs()->SetColorSymbolsEnabled(true);
  p.w.Step();
  p.Take();
  p.Save("bottlelift-game-pictures", "colour-symbols");

  const engine::Camera& camera = *game::CameraController::Instance()->Camera();
  const auto changedAround = [&](glm::vec2 at, int radius) {
    int changed = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        const glm::vec2 q = at + glm::vec2(dx, dy);
        const glm::u8vec4 a = p.At(q);
        const int x = std::clamp(static_cast<int>(q.x), 0, off.Width() - 1);
        const int y = std::clamp(off.Height() - 1 - static_cast<int>(q.y), 0, off.Height() - 1);
        const glm::u8vec4 b = off.At(x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
      }
    }
    return changed;
  };
  const std::vector<game::Bottle*> free = board_testing::FreeBottles(*g.Level()->TapesLine());
  int shown = 0;
  for (game::ColorSymbol* s : p.w->FindObjectsOfType<game::ColorSymbol>()) {
    if (!s->Shown()) continue;
    // Bottles under others hide theirs.
    auto* bottle = s->GetObject().GetComponentInParent<game::Bottle>();
    if (bottle && std::find(free.begin(), free.end(), bottle) == free.end()) continue;
    const glm::vec3 at = camera.WorldToScreenPoint(s->GetTransform().Position());
    if (at.z <= 0 || at.x < 0 || at.x >= kW || at.y < 0 || at.y >= kH) continue;
    ++shown;
    SCOPED_TRACE(s->GetObject().Name() + " at " + std::to_string(at.x) + "," +
                 std::to_string(at.y));
    EXPECT_GT(changedAround(glm::vec2(at), 6), 4) << "a symbol drawn where it stands";
  }
  EXPECT_GT(shown, 5);
  EXPECT_EQ(changedAround(p.RectOf({"HUD", "Coins"}).Center(), 20), 0);
}
