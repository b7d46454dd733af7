#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/data/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/LevelTransitionController.h"
#include "game/flow/SceneTransitionController.h"
#include "tests/e2e/OffscreenPicture.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/flow/UIFixtures.h"

// The shipped loading screen and level cover drawn through OpenGL on SDL's offscreen
// driver; the frames are kept as PNGs under the temp directory.

namespace {

using e2e_testing::Luma;

class TransitionScreensPicture : public ::testing::Test {
 protected:
  TransitionScreensPicture() : settings(p.w.assets.get()) {}

  engine::Object* Place(const char* path) {
    auto t = p.w.assets->Load<engine::Template>(path);
    EXPECT_TRUE(t) << path;
    return t ? p.w->Instantiate(*t) : nullptr;
  }
  void Save(const std::string& name) { p.Save("bottlelift-ui-pictures", name); }
  engine::UIRect RectUnder(const engine::Object& root, const char* path) {
    auto c = engine::RectTransform::Of(root.GetTransform().Find(path)->GetObject())->WorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }

  e2e_testing::Picture p;
  game_testing::ScopedSettingsStore settings;
};

// A cream card on a sky backdrop with dark, large progress text and a bar filled in green
// up to the progress and in its track colour after it.
TEST_F(TransitionScreensPicture, LoadingScreenShowsTheCardTextAndBar) {
  ASSERT_TRUE(p.backend);
  engine::Object* screen = Place("Templates/Core/Loading Screen");
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(p.w.assets->Errors().empty()) << p.w.assets->Errors().front().ToString();
  auto* loading = screen->GetComponent<game::SceneTransitionController>();
  screen->GetComponent<engine::CanvasGroup>()->SetAlpha(1);
  loading->SetProgress(0.42f);
  p.Take();
  Save("loading-screen");

  const engine::UIRect card = RectUnder(*screen, "Panel");
  ASSERT_GT(card.width, 300);
  EXPECT_GT(p.Share(card, 40, [](glm::u8vec4 c) { return c.r > 235 && c.g > 230 && c.b > 210; }),
            0.5f);
  const float ink = p.Share(RectUnder(*screen, "Panel/Progress Text"), 0,
                            [](glm::u8vec4 c) { return Luma(c) < 120; });
  EXPECT_GT(ink, 0.05f) << "letters";
  EXPECT_LT(ink, 0.6f) << "a block, not letters";
  EXPECT_GT(p.Share({0, 0, 60, 60}, 0, [](glm::u8vec4 c) { return c.b > c.r + 40; }), 0.9f)
      << "sky backdrop";
  const engine::UIRect bar = RectUnder(*screen, "Panel/Progress Bar");
  auto green = [](glm::u8vec4 c) { return c.g > c.r + 40 && c.g > c.b + 20; };
  const engine::UIRect filled{bar.x + 0.05f * bar.width, bar.y + 0.3f * bar.height,
                              0.3f * bar.width, 0.4f * bar.height};
  const engine::UIRect empty{bar.x + 0.55f * bar.width, bar.y + 0.3f * bar.height,
                             0.35f * bar.width, 0.4f * bar.height};
  EXPECT_GT(p.Share(filled, 0, green), 0.9f);
  EXPECT_LT(p.Share(empty, 0, green), 0.05f);
}

// Half-way into covering, the opaque curtain has come down from the top and the game
// behind still shows below its edge.
TEST_F(TransitionScreensPicture, CoverHalfWayInHidesTheTopOfTheScreen) {
  ASSERT_TRUE(p.backend);
  // A light stand-in for the game behind the cover.
  engine::Template behind;
  behind.Root() = {{"name", "Behind"},
                   {"components",
                    {ui_testing::FullRect(),
                     ui_testing::ScreenCanvas(),
                     {{"type", "Image"},
                      {"fields",
                       {{"_color", {0.9, 0.85, 0.75, 1}},
                        {"_raycastTarget", false},
                        {"_sprite", nullptr},
                        {"_type", "Simple"},
                        {"_fillMethod", "Horizontal"},
                        {"_fillAmount", 1},
                        {"_fillReversed", false}}}}}}};
  ASSERT_NE(p.w->Instantiate(behind), nullptr);
  engine::Object* cover = Place("Templates/Core/Level Cover");
  ASSERT_NE(cover, nullptr);
  ASSERT_TRUE(p.w.assets->Errors().empty()) << p.w.assets->Errors().front().ToString();
  p.w.StepSeconds(0.15);
  p.Take();
  Save("level-cover-half-way");
  auto teal = [](glm::u8vec4 c) { return c.b > c.r + 60 && c.g > c.r + 40; };
  const float w = static_cast<float>(e2e_testing::kW), h = static_cast<float>(e2e_testing::kH);
  EXPECT_GT(p.Share({0, 0.8f * h, w, 0.2f * h}, 0, teal), 0.8f) << "covered at the top";
  EXPECT_LT(p.Share({0, 0, w, 0.1f * h}, 0, teal), 0.05f) << "open at the bottom";
  p.w.StepSeconds(0.4);
  p.Take();
  EXPECT_GT(p.Share({0, 0, w, h}, 0, teal), 0.6f) << "fully covered, emblem aside";
}

}  // namespace
