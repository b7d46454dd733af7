#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "game/presentation/SplineFollowerController.h"
#include "game/presentation/UpgradeScenery.h"
#include "game/ui/UIUpgrade.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/OffscreenPicture.h"

using e2e_testing::UIState;

namespace {

// The main menu drawn offscreen at a screen size, with the upgrade step saved as wanted;
// the frames stay in $TMPDIR/bottlelift-game-pictures/ as menu-upgrade-STEP-WxH.png.
struct Menu {
  testing_support::LogCapture quiet;
  e2e_testing::Picture p;
  game_testing::ScopedSettingsStore settings{p.w.assets.get()};
  e2e_testing::GameDriver g;
  int width, height;

  Menu(int w, int h, int savedLevel) : p(w, h), g(p.w, savedLevel), width(w), height(h) {}

  // The menu after the saved step is refreshed (as granted coins refresh the panel), the
  // road settled and any pop-in over.
  void ShowStep(int saved) {
    p.w.prefs->SetInt("UpgradeElement", saved);
    g.Manager()->AddCurrencyWithUIRefresh(0);
    ASSERT_TRUE(g.RunUntil([] {
      auto* road = game::SplineFollowerController::Instance();
      return !road || !road->Moving();
    }));
    p.w.StepSeconds(0.6);
    p.Take();
    p.Save("bottlelift-game-pictures", "menu-upgrade-" + std::to_string(saved) + "-" +
                                           std::to_string(width) + "x" + std::to_string(height) +
                                           "-level" + std::to_string(p.w.prefs->GetInt("Level")));
  }
  // The scenery's shown props whose middle the camera puts on the screen, and all shown.
  std::pair<int, int> PropsInView() {
    int inView = 0, shown = 0;
    std::vector<engine::MeshRenderer*> renderers;
    game::UpgradeScenery::Instance()->GetObject().GetComponentsInChildren(renderers);
    for (engine::MeshRenderer* r : renderers) {
      if (!r->GetObject().ActiveInHierarchy()) continue;
      ++shown;
      const glm::vec2 at = p.OnScreen(r->GetTransform().Position());
      inView += at.x >= 0 && at.x <= width && at.y >= 0 && at.y <= height;
    }
    return {inView, shown};
  }
};

// Pixels that differ between two frames of the same size by more than a faint shimmer,
// outside the upgrade panel (whose face follows the step as well).
int Changed(const engine::Bitmap& a, const engine::Bitmap& b, const engine::UIRect& panel) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const float sy = static_cast<float>(a.Height() - 1 - y);
      if (x >= panel.x && x <= panel.Max().x && sy >= panel.y && sy <= panel.Max().y) continue;
      const glm::u8vec4 p = a.At(x, y), q = b.At(x, y);
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
    }
  }
  return n;
}

}  // namespace

// Each bought step adds props to the main menu's scene, where the camera shows them: the
// menu draws more of them with every step, on a phone and on a tall screen, at the first
// regular level and further along the road (where the marker stands off centre and some
// props may leave the view). A saved step outside the price list draws as the nearest one.
TEST(UpgradeSceneryPictureTest, EachUpgradeStepAddsPropsTheMenuShows) {
  const struct {
    int w, h, savedLevel;
    bool allInView;
  } cases[] = {{540, 960, 3, true}, {1080, 2400, 3, true}, {1080, 2400, 12, false}};
  for (const auto& size : cases) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " at level index " +
                 std::to_string(size.savedLevel));
    Menu m(size.w, size.h, size.savedLevel);
    ASSERT_TRUE(m.g.ReachState(UIState::Start));
    game::UIUpgrade* panel = m.g.UI()->ElementByType<game::UIUpgrade>();
    game::UpgradeScenery* scenery = game::UpgradeScenery::Instance();
    ASSERT_TRUE(panel && scenery);
    ASSERT_GT(panel->MaxUpgrade(), 0);
    EXPECT_EQ(scenery->StepCount(), panel->MaxUpgrade()) << "one group of props per price";

    const engine::UIRect panelRect = m.p.RectOf({"Upgrade"});
    ASSERT_NO_FATAL_FAILURE(m.ShowStep(0));
    const engine::Bitmap bare = m.p.img;
    EXPECT_EQ(m.PropsInView().second, 0) << "nothing bought, nothing shown";
    int lastChanged = 0, lastShown = 0, lastInView = 0;
    for (int step = 1; step <= panel->MaxUpgrade(); ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      ASSERT_NO_FATAL_FAILURE(m.ShowStep(step));
      EXPECT_EQ(scenery->ShownStep(), step);
      const auto [inView, shown] = m.PropsInView();
      EXPECT_GT(shown, lastShown) << "more props than a step before";
      EXPECT_GT(inView, lastInView) << "some of the step's props stand in the menu's view";
      if (size.allInView) {
        EXPECT_EQ(inView, shown) << "every shown prop stands in the menu's view";
      }
      const int changed = Changed(bare, m.p.img, panelRect);
      EXPECT_GT(changed, lastChanged + size.w * size.h / 400)
          << "the step draws visibly more than the one before";
      lastChanged = changed;
      lastShown = shown;
      lastInView = inView;
    }
    const engine::Bitmap full = m.p.img;

    // Saved values the price list does not have: below it the bare road, past it the full.
    ASSERT_NO_FATAL_FAILURE(m.ShowStep(-3));
    EXPECT_EQ(scenery->ShownStep(), 0);
    EXPECT_LT(Changed(bare, m.p.img, panelRect), size.w * size.h / 400);
    ASSERT_NO_FATAL_FAILURE(m.ShowStep(99));
    EXPECT_EQ(scenery->ShownStep(), panel->MaxUpgrade());
    EXPECT_EQ(m.PropsInView().second, lastShown);
    EXPECT_LT(Changed(full, m.p.img, panelRect), size.w * size.h / 400);
  }
}
