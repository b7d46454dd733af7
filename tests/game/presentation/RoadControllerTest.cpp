#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/presentation/RoadController.h"
#include "game/presentation/SplineFollowerController.h"
#include "game/presentation/SplineNodeRenderer.h"
#include "game/services/PlayerPrefsManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;

// The shipped road with its labels looping from node 3 every 6 nodes and no tutorials
// before it; the marker stays put so only the labels are under test.
class RoadLabels : public ::testing::Test {
 protected:
  void Build(int completed) {
    w.prefs->SetInt("CompleteLevelsCount", completed);
    w->CreateObject("Prefs")->AddComponent<game::PlayerPrefsManager>();
    board_testing::Build(*w,
                         {{"name", "Levels"},
                          {"id", "levels"},
                          {"components", json::array({{{"type", "LevelsContainer"},
                                                       {"fields",
                                                        {{"_skipLevelsForLoop", 0},
                                                         {"_listTutors", json::array()},
                                                         {"_listLevels", json::array()},
                                                         {"_tutorialsPalette", nullptr},
                                                         {"_paletteGroups", json::array()}}}}})}});
    board_testing::Build(
        *w, {{"template", "Templates/Road/Level Road"},
             {"overrides",
              {{"#RoadController", {{"_levelsContainer", "levels"}, {"_loopStartIndex", 3}}}}}});
    road = game::RoadController::Instance();
    ASSERT_NE(road, nullptr);
    game::SplineFollowerController::Instance()->SetEnabled(false);
    w.Step();
  }
  std::string Label(int i) const { return road->Renderers()[i]->Text()->Text(); }
  bool Complete(int i) const {
    return road->Renderers()[i]->BodyMaterial()->GetColor() == Reached(i);
  }
  engine::Color Reached(int i) const {
    // The node's reached look, read from a node marked complete on purpose.
    game::SplineNodeRenderer* r = road->Renderers()[i].Get();
    const engine::Color before = r->BodyMaterial()->GetColor();
    r->MarkComplete();
    const engine::Color reached = r->BodyMaterial()->GetColor();
    r->BodyMaterial()->SetColor(before);
    return reached;
  }

  testing_support::LogCapture quiet;
  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings{w.assets.get()};
  game::RoadController* road = nullptr;
};

// Labels wrap in loops of six once the player is past the loop; the next level's node is
// the one that shows its number, and the nodes before it look completed.
TEST_F(RoadLabels, WrapInLoopsAndPointAtTheNextLevel) {
  struct Case {
    int completed;
    int offset;                       // the label shift after relabelling
    std::vector<std::string> labels;  // of renderers 0, 1, 2
    int completeBelow;                // renderers below this index look completed
    int endPoint;
  };
  const Case cases[] = {
      {0, 0, {"1", "2", "3"}, 0, 0},
      {7, 0, {"1", "2", "3"}, 7, 7},  // one short of the loop: labels as first set
      {8, 9, {"7", "8", "9"}, 1, 2},
      {11, 9, {"7", "8", "9"}, 4, 5},
      {12, 15, {"13", "14", "15"}, 0, 0},
      {20, 21, {"19", "20", "21"}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("completed " + std::to_string(c.completed));
    w.world.reset();
    w.world = std::make_unique<engine::World>(
        engine::WorldServices{&w.clock, w.assets.get(), w.prefs.get(), w.localization.get()});
    Build(c.completed);
    ASSERT_FALSE(HasFatalFailure());
    road->ReinitRenderersIfNeeded();
    EXPECT_EQ(road->RendererValueOffset(), c.offset);
    EXPECT_EQ((std::vector<std::string>{Label(0), Label(1), Label(2)}), c.labels);
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(Complete(i), i < c.completeBelow) << "renderer " << i;
    }
    EXPECT_EQ(road->EndPointIndex(), c.endPoint);
    EXPECT_EQ(Label(c.endPoint), std::to_string(c.completed + 1))
        << "the next level's node shows its number";
  }
}

// A saved count at each edge of int: the shift is found without running up to int's end,
// the end point stays on the road, and the next level's node shows the next number (the
// largest count shows itself: there is no next one).
TEST_F(RoadLabels, ACountAtTheEdgesOfIntKeepsTheEndPointOnTheRoad) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const struct Case {
    const char* what;
    int completed;
    int endPoint;
    const char* next;
    int completeBelow;  // as at any count: the node the marker leaves is marked as it moves
  } cases[] = {
      {"minimum", kMin, 0, "1", 0},
      {"-1", -1, 0, "1", 0},
      {"0", 0, 0, "1", 0},
      {"maximum-1", kMax - 1, 0, "2147483647", 0},
      {"maximum", kMax, 1, "2147483647", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.world.reset();
    w.world = std::make_unique<engine::World>(
        engine::WorldServices{&w.clock, w.assets.get(), w.prefs.get(), w.localization.get()});
    Build(c.completed);
    ASSERT_FALSE(HasFatalFailure());
    road->ReinitRenderersIfNeeded();
    EXPECT_EQ(road->EndPointIndex(), c.endPoint);
    EXPECT_EQ(Label(c.endPoint), c.next);
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(Complete(i), i < c.completeBelow) << "renderer " << i;
    }
  }
}

// The shift only grows: relabelling again at the same progress changes nothing.
TEST_F(RoadLabels, RelabellingAgainKeepsTheShift) {
  Build(12);
  road->ReinitRenderersIfNeeded();
  road->ReinitRenderersIfNeeded();
  EXPECT_EQ(road->RendererValueOffset(), 15);
  EXPECT_EQ(Label(0), "13");
}

}  // namespace
