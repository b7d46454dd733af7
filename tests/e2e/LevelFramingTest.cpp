#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BaseTray.h"
#include "game/board/TapesLine.h"
#include "game/data/LevelCameraSettings.h"
#include "game/presentation/CameraController.h"
#include "tests/e2e/GameDriver.h"

using e2e_testing::UIState;

namespace {

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{540, 960}, {1080, 1920}, {1080, 2400}, {1536, 2048}};

struct Span {
  float lo = std::numeric_limits<float>::max();
  float hi = -std::numeric_limits<float>::max();
  void Add(float v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  bool Empty() const { return lo > hi; }
  float Mid() const { return (lo + hi) / 2; }
};

struct ScreenBox {
  Span x, y;
  void Add(glm::vec2 p) {
    x.Add(p.x);
    y.Add(p.y);
  }
};

// Where the level's meshes really are on screen: every vertex through the camera, and the
// 3D labels by their anchor and glyph height.
struct Playfield {
  ScreenBox all, board, tray, belt;
};
Playfield Project(const engine::Camera& camera, game::Level& level) {
  Playfield out;
  const engine::Transform& tray = level.BaseTray()->GetTransform();
  const engine::Transform& belt = level.TapesLine()->GetTransform();
  const auto add = [&](const engine::Transform& t, glm::vec3 world) {
    const glm::vec3 s = camera.WorldToScreenPoint(world);
    out.all.Add(s);
    if (t.IsChildOf(tray)) {
      out.tray.Add(s);
    } else if (t.IsChildOf(belt)) {
      out.belt.Add(s);
    } else {
      out.board.Add(s);
    }
  };
  std::vector<glm::vec3> vertices;
  for (engine::Renderer* r : level.GetObject().GetComponentsInChildren<engine::Renderer>()) {
    if (!r->IsActiveAndEnabled() || !r->SharedMesh()) continue;
    vertices.clear();
    game::DrawnVertices(*r, vertices);
    for (const glm::vec3& v : vertices) add(r->GetTransform(), v);
  }
  for (engine::TextLabel3D* l : level.GetObject().GetComponentsInChildren<engine::TextLabel3D>()) {
    if (!l->IsActiveAndEnabled() || l->Text().empty()) continue;
    const engine::Transform& t = l->GetTransform();
    // The framing keeps room for three glyphs whatever the counter shows now.
    const float half = l->Size() * static_cast<float>(std::max<size_t>(3, l->Text().size())) * 0.3f;
    for (glm::vec3 corner :
         {glm::vec3(-half, -l->Size() / 2, 0), glm::vec3(half, l->Size() / 2, 0)}) {
      add(t, t.Position() + t.Rotation() * corner);
    }
  }
  return out;
}

// Screen rows the UI draws on: the lowest edge of every visible graphic under `root`, or
// the highest.
Span GraphicRows(engine::Object& root) {
  Span rows;
  for (engine::Graphic* g : root.GetComponentsInChildren<engine::Graphic>()) {
    if (!g->IsActiveAndEnabled()) continue;
    bool shown = true;
    for (engine::Transform* t = &g->GetTransform(); t && shown; t = t->Parent()) {
      auto* group = t->GetObject().GetComponent<engine::CanvasGroup>();
      if (group && group->Alpha() <= 0.01f) shown = false;
    }
    if (!shown) continue;
    for (const glm::vec3& c : engine::RectTransform::Of(g->GetObject())->WorldCorners()) {
      rows.Add(c.y);
    }
  }
  return rows;
}

struct Game : e2e_testing::Game {
  using e2e_testing::Game::Game;
  engine::Object& Ui(const std::string& path) {
    engine::Transform* t = w->Find("Canvas")->GetTransform().Find(path);
    EXPECT_TRUE(t) << path;
    return t->GetObject();
  }
};

}  // namespace

// Every level the game ships, at phone, tall phone and tablet shapes, stands whole on the
// screen with a margin, between the HUD and the booster bar, board over tray over belt.
TEST(LevelFramingTest, EveryShippedLevelFitsBetweenTheBandsAtEveryScreenShape) {
  Game g(0);
  ASSERT_TRUE(g.RunUntil([&] { return g.Manager() && g.Manager()->LevelsContainer(); }));
  const game::LevelsContainer& levels = *g.Manager()->LevelsContainer();
  const int count = static_cast<int>(levels.Tutorials().size() + levels.Levels().size());
  ASSERT_GT(count, 0);
  auto& screen = g.w->System<engine::Screen>();
  for (int index = 0; index < count; ++index) {
    g.Manager()->StartByIndex(index);
    ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); })) << index;
    // The bar comes in after the level starts; let it and the HUD settle.
    g.w.StepSeconds(1.5);
    for (const Size s : kSizes) {
      screen.SetSize(s.w, s.h);
      g.w.StepSeconds(0.6);  // refit, and the field of view tween
      // Jump to where the follow is heading rather than waiting out its approach.
      auto* poses = g.Level()->GetObject().GetComponent<game::LevelCameraSettings>();
      ASSERT_TRUE(poses);
      engine::Transform& pivot =
          *game::CameraController::Instance()->Camera()->GetTransform().Parent();
      pivot.SetPosition(poses->APCameraConfig().Location->GetTransform().Position());
      pivot.SetRotation(poses->APCameraConfig().Location->GetTransform().Rotation());
      g.w.Step();

      std::ostringstream where;
      where << g.LevelName() << " at " << s.w << "x" << s.h;
      SCOPED_TRACE(where.str());
      const Playfield p = Project(*game::CameraController::Instance()->Camera(), *g.Level());
      ASSERT_FALSE(p.tray.x.Empty() || p.belt.x.Empty() || p.board.x.Empty());
      const float hudBottom =
          std::min(GraphicRows(g.Ui("HUD")).lo,
                   game::BandBottomEdge(*engine::RectTransform::Of(g.Ui("HUD/Band"))));
      const float barTop =
          std::max(GraphicRows(g.Ui("Booster Bar/Bar")).hi,
                   game::BandTopEdge(*engine::RectTransform::Of(g.Ui("Booster Bar/Band"))));
      ASSERT_LT(barTop, hudBottom);
      const float margin = 0.01f * static_cast<float>(s.w);
      EXPECT_GE(p.all.x.lo, margin);
      EXPECT_LE(p.all.x.hi, static_cast<float>(s.w) - margin);
      EXPECT_GE(p.all.y.lo, barTop);
      EXPECT_LE(p.all.y.hi, hudBottom);
      EXPECT_GT(p.board.y.Mid(), p.tray.y.Mid());
      EXPECT_GT(p.tray.y.Mid(), p.belt.y.Mid());
      EXPECT_GE(p.tray.y.lo, p.belt.y.lo);
      // Framed, not merely shrunk: one axis of the window is nearly filled.
      const float widthShare = (p.all.x.hi - p.all.x.lo) / static_cast<float>(s.w);
      const float heightShare = (p.all.y.hi - p.all.y.lo) / (hudBottom - barTop);
      EXPECT_GT(std::max(widthShare, heightShare), 0.85f);
    }
    screen.SetSize(540, 960);
  }
}
