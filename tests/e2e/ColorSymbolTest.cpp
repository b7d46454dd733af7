#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/board/ColorSymbol.h"
#include "game/board/Tape.h"
#include "game/board/TrayCell.h"
#include "game/data/SettingsFacade.h"
#include "tests/e2e/GameDriver.h"

using e2e_testing::UIState;

namespace {

struct Game : e2e_testing::Game {
  using e2e_testing::Game::Game;

  // What each symbol of the live level shows, checked against its owner's colour.
  struct Count {
    int bottles = 0, tapes = 0, cells = 0, hidden = 0;
  };
  Count Symbols() {
    Count n;
    for (game::ColorSymbol* s : w->FindObjectsOfType<game::ColorSymbol>()) {
      engine::Object& o = s->GetObject();
      auto* renderer = o.GetComponent<engine::Renderer>();
      const game::ColorData* owner = nullptr;
      int* kind = nullptr;
      if (auto* b = o.GetComponentInParent<game::Bottle>()) {
        owner = b->ColorData();
        kind = &n.bottles;
      } else if (auto* t = o.GetComponentInParent<game::Tape>()) {
        owner = t->ColorData();
        kind = &n.tapes;
        if (!t->GetComponent<engine::Renderer>()->Enabled()) owner = nullptr;  // parked
      } else if (auto* c = o.GetComponentInParent<game::TrayCell>()) {
        owner = c->Occupant() ? c->Occupant()->ColorData() : nullptr;
        kind = &n.cells;
      }
      if (!s->Shown()) {
        EXPECT_FALSE(renderer->Enabled()) << o.Name();
        ++n.hidden;
        continue;
      }
      EXPECT_EQ(s->Shown(), owner) << "the owner's own colour";
      EXPECT_TRUE(renderer->Enabled());
      EXPECT_EQ(renderer->SharedMaterial(), owner->Symbol().Get());
      if (kind) ++*kind;
    }
    return n;
  }
};

}  // namespace

// Each shipped colour names a symbol of its own, drawn by a recipe.
TEST(ColorSymbolTest, EveryColourHasADistinctSymbol) {
  testing_support::LogCapture quiet;
  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings{w.assets.get()};
  std::set<engine::SpriteShape> shapes;
  const auto& colors = game::SettingsFacade::Instance().ColorDataCollection().ColorDatas();
  for (const auto& c : colors) {
    SCOPED_TRACE(c->Name());
    ASSERT_TRUE(c->Symbol());
    const auto& sprite = c->Symbol()->Texture();
    ASSERT_TRUE(sprite);
    EXPECT_NE(sprite->_shape, engine::SpriteShape::Png) << "a recipe, not a file";
    EXPECT_TRUE(c->Symbol()->Transparent());
    shapes.insert(sprite->_shape);
  }
  EXPECT_EQ(shapes.size(), colors.size()) << "no two colours share a shape";
}

// Off by default; switched on in the settings window, every bottle, every tape on the line
// and the number of an occupied cell show their colour's symbol; off again, none does.
TEST(ColorSymbolTest, TheSwitchPutsTheColoursSymbolOnBottlesTapesAndTrayNumbers) {
  Game g(e2e_testing::ShippedTutorialCount());
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  Game::Count off = g.Symbols();
  EXPECT_EQ(off.bottles + off.tapes + off.cells, 0);
  EXPECT_GT(off.hidden, 10);

  g.Prefs()->SetColorSymbolsEnabled(true);
  g.w.Step();
  Game::Count on = g.Symbols();
  EXPECT_GT(on.bottles, 5);
  EXPECT_GT(on.tapes, 5);
  EXPECT_EQ(on.cells, 0) << "empty cells show no number";

  // A bottle sent into the tray: its cell's number carries the symbol too.
  game::Bottle* b = board_testing::FreeBottles(*g.Level()->TapesLine()).front();
  ASSERT_TRUE(g.w.TapWorldPoint(b->GetTransform().Position() + glm::vec3(0, 0.6f, 0)));
  ASSERT_TRUE(g.RunUntil([&] { return g.Symbols().cells == 1; }, 3));

  g.Prefs()->SetColorSymbolsEnabled(false);
  g.w.Step();
  Game::Count again = g.Symbols();
  EXPECT_EQ(again.bottles + again.tapes + again.cells, 0);
}
