#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/TextLabel3DRenderPass.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/RoadController.h"
#include "game/presentation/SplineFollowerController.h"
#include "tests/e2e/GameDriver.h"
#include "tests/e2e/OffscreenPicture.h"

using e2e_testing::UIState;

namespace {

struct Placed {
  std::string name;
  engine::UIRect rect;
};

bool Overlap(const engine::UIRect& a, const engine::UIRect& b) {
  return a.x < b.Max().x - 0.5f && b.x < a.Max().x - 0.5f && a.y < b.Max().y - 0.5f &&
         b.y < a.Max().y - 0.5f;
}
bool Inside(const engine::UIRect& inner, const engine::UIRect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.Max().x <= outer.Max().x + 0.5f && inner.Max().y <= outer.Max().y + 0.5f;
}
std::string Show(const engine::UIRect& r) {
  return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
         std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + ")";
}

// The main menu of the shipped game drawn offscreen at a screen size, with a saved level.
struct Menu {
  testing_support::LogCapture quiet;
  e2e_testing::Picture p;
  game_testing::ScopedSettingsStore settings{p.w.assets.get()};
  e2e_testing::GameDriver g;

  Menu(int w, int h, int savedLevel)
      : p(w, h), g(p.w, (p.w.prefs->SetInt("CompleteLevelsCount", savedLevel), savedLevel)) {}

  engine::Transform* Find(const std::vector<const char*>& path) {
    engine::Transform* t = &p.w->Find("Canvas")->GetTransform();
    for (const char* name : path) {
      engine::Transform* next = nullptr;
      for (engine::Transform* c : t->Children())
        if (c->GetObject().Name() == name) next = c;
      if (!next) return nullptr;
      t = next;
    }
    return t;
  }
  // The road's numbers the frame draws, with where they are on the screen.
  std::vector<Placed> RoadLabels() {
    std::vector<Placed> drawn;
    const engine::Camera* camera = engine::Camera::Main(*p.w);
    auto& pass = p.w->System<engine::TextLabel3DRenderPass>();
    for (const auto& renderer : game::RoadController::Instance()->Renderers()) {
      engine::TextLabel3D* text = renderer ? renderer->Text() : nullptr;
      if (!text || !text->IsActiveAndEnabled() || text->GetColor().a <= 0) continue;
      const engine::UIRect r = pass.ScreenBounds(*text, *camera);
      if (r.height > 0) drawn.push_back({"road " + text->Text(), r});
    }
    return drawn;
  }
  // The marker standing on the road, as the camera shows it.
  engine::UIRect Marker() {
    const auto* follower = game::SplineFollowerController::Instance();
    const glm::vec3 foot = game::RoadController::Instance()->SplineComputer()->EvaluatePosition(
        follower->MarkerPercent());
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (float x : {-0.6f, 0.6f})
      for (float y : {0.3f, 1.8f})
        for (float z : {-0.6f, 0.6f}) {
          const glm::vec2 s = p.OnScreen(foot + glm::vec3(x, y, z));
          lo = glm::min(lo, s);
          hi = glm::max(hi, s);
        }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
};

}  // namespace

// At each screen size and in every language (drawn in the longest), with a new player's level
// and later ones, the
// menu's title, subtitle, level, upgrade and Play lie apart and off the marker, each text
// inside its rectangle, and the road's numbers that are drawn are readable and lie whole on
// the screen, apart from one another, from all of those and from the marker that would hide
// them. The pictures stay in $TMPDIR/bottlelift-menu-pictures/.
TEST(MainMenuLayoutPictureTest, NothingOnTheMenuCoversAnythingElse) {
  struct Size {
    int w, h;
  } sizes[] = {{540, 960}, {1080, 2400}, {1536, 2048}};
  const int lessons = e2e_testing::ShippedTutorialCount();
  for (const Size& size : sizes) {
    for (int level : {lessons, 11, 39}) {
      const std::string name = std::to_string(size.w) + "x" + std::to_string(size.h) + "-level" +
                               std::to_string(level + 1);
      SCOPED_TRACE(name);
      Menu m(size.w, size.h, level);
      ASSERT_TRUE(m.g.ReachState(UIState::Start));
      auto* follower = game::SplineFollowerController::Instance();
      ASSERT_TRUE(follower && game::RoadController::Instance());
      ASSERT_TRUE(m.g.RunUntil([&] { return !follower->Moving(); }, 4));
      // Every label of the menu fits in every language; drawn in English, the longest, and
      // on the tall phone's first menu in the languages of other scripts.
      engine::Transform* menuRoot = m.Find({"Main Menu"});
      ASSERT_TRUE(menuRoot);
      const std::string longest = m.p.ExpectTextsFitInEveryLanguage(menuRoot->GetObject());
      std::printf("longest language of the main menu at %s: %s\n", name.c_str(), longest.c_str());
      std::vector<std::string> languages = {"en", longest};
      if (size.w == 1080 && level == lessons) languages.insert(languages.end(), {"ru", "ja", "ko"});
      for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(m.p.w->L10n().SetLanguage(language));
        m.p.w.StepSeconds(1.0);  // the reached node's bounce, the numbers' fades
        m.p.Take();
        m.p.Save("bottlelift-menu-pictures", "menu-" + name + "-" + language);

        const engine::UIRect screen{0, 0, float(size.w), float(size.h)};
        std::vector<Placed> menu;
        for (auto path : std::vector<std::vector<const char*>>{{"Main Menu", "Title"},
                                                               {"Main Menu", "Subtitle"},
                                                               {"Level Indicator"},
                                                               {"Upgrade"},
                                                               {"Main Menu", "Play"}}) {
          engine::Transform* t = m.Find(path);
          ASSERT_TRUE(t) << path.back();
          if (!t->GetObject().ActiveInHierarchy()) continue;
          const auto c = engine::RectTransform::Of(t->GetObject())->WorldCorners();
          const engine::UIRect r{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
          menu.push_back({path.back(), r});
          EXPECT_TRUE(Inside(r, screen)) << path.back() << " " << Show(r);
          engine::Transform* text = t->GetObject().GetComponent<engine::TextLabel>() ? t
                                    : t->Find("Text") ? t->Find("Text")
                                                      : t->Find("Label");
          if (text) {
            const auto tc = engine::RectTransform::Of(text->GetObject())->WorldCorners();
            EXPECT_TRUE(
                m.p.TextFits(*text, {tc[0].x, tc[0].y, tc[2].x - tc[0].x, tc[2].y - tc[0].y}))
                << path.back() << "'s text outgrows its rectangle";
          }
        }
        ASSERT_GE(menu.size(), 4u);
        for (size_t i = 0; i < menu.size(); ++i)
          for (size_t j = i + 1; j < menu.size(); ++j)
            EXPECT_FALSE(Overlap(menu[i].rect, menu[j].rect))
                << menu[i].name << " " << Show(menu[i].rect) << " covers " << menu[j].name << " "
                << Show(menu[j].rect);

        const std::vector<Placed> road = m.RoadLabels();
        EXPECT_FALSE(road.empty()) << "the road shows some numbers";
        const engine::UIRect marker = m.Marker();
        for (const Placed& part : menu)
          EXPECT_FALSE(Overlap(part.rect, marker))
              << part.name << " " << Show(part.rect) << " sits on the marker " << Show(marker);
        for (size_t i = 0; i < road.size(); ++i) {
          const Placed& label = road[i];
          EXPECT_TRUE(Inside(label.rect, screen)) << label.name << " leaves the screen";
          // A number a player can read at arm's length: a fiftieth of the screen at least.
          EXPECT_GE(label.rect.height, size.h / 50.0f) << label.name << " is a speck";
          EXPECT_FALSE(Overlap(label.rect, marker))
              << label.name << " " << Show(label.rect) << " lies under the marker " << Show(marker);
          for (const Placed& part : menu)
            EXPECT_FALSE(Overlap(label.rect, part.rect))
                << label.name << " " << Show(label.rect) << " runs through " << part.name << " "
                << Show(part.rect);
          for (size_t j = i + 1; j < road.size(); ++j)
            EXPECT_FALSE(Overlap(label.rect, road[j].rect))
                << label.name << " " << Show(label.rect) << " covers " << road[j].name << " "
                << Show(road[j].rect);
        }
      }
    }
  }
}
