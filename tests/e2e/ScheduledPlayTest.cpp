#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Level.h"
#include "game/core/gameplay/BaseTray.h"
#include "game/core/gameplay/Bottle.h"
#include "game/core/gameplay/BottlesPlatform.h"
#include "game/core/gameplay/TapesLine.h"
#include "game/gameplay/Player.h"
#include "game/core/data/ColorData.h"
#include "tests/e2e/GameDriver.h"
#include "tools/LevelSolver.h"
#include "tools/SolveRun.h"

using e2e_testing::Game;
using game::UIState;

namespace {

std::vector<std::string> Shipped() {
  testing_support::LogCapture quiet;
  engine::AssetStore assets(BOTTLELIFT_SOURCE_CONTENT);
  std::vector<std::string> names;
  for (const auto& path : tools::SolveRun::ShippedOrder(assets))
    names.push_back(std::filesystem::path(path).filename().string());
  return names;
}

// The game's bottles in the model's order: platform by platform, each in AllBottles order.
std::vector<game::Bottle*> GameBottles(game::Level& level) {
  std::vector<game::Bottle*> bottles;
  for (auto& p : level.TapesLine()->BottlesPlatforms()) {
    for (auto& b : p->AllBottles()) bottles.push_back(b.Get());
  }
  return bottles;
}

struct Played {
  bool won = false;
  int endFrame = -1;  // model frame of the decision
  std::string fault;
};

// Starts the level at `index` of the shipped order through the menu, lines the live frames
// up with the model's and taps each scheduled bottle on screen in its frame.
Played PlaySchedule(Game& g, int index, const tools::LevelSolver& solver,
                    const std::vector<tools::SolverTap>& taps) {
  Played out;
  if (index > 0) {
    if (!g.ReachState(UIState::Start)) return {false, -1, "no main menu"};
    if (!g.TapControl("OnStartGameClick")) return {false, -1, "no play control"};
  }
  if (!g.RunUntil([&] {
        return g.Level() && g.Level()->LevelActive() && game::Player::Instance &&
               game::Player::Instance->ControlsActive();
      })) {
    return {false, -1, "the level never took input"};
  }
  engine::Ref<game::Level> level = g.Level();
  const auto bottles = GameBottles(*level);
  const auto& model = solver.Model();
  if (bottles.size() != model.bottles.size()) return {false, -1, "bottle counts differ"};
  for (size_t i = 0; i < bottles.size(); ++i) {
    if (!bottles[i] || bottles[i]->ColorData()->Name() !=
                           model.colors[static_cast<size_t>(model.bottles[i].color)])
      return {false, -1, "bottle " + std::to_string(i) + " differs from the model"};
  }
  int frame = tools::LevelSolver::FramesToTravel(model, level->TapesLine()->Travel());
  if (frame < 0) return {false, -1, "the line's travel matches no model frame"};
  size_t next = 0;
  for (int guard = 0; guard < 60 * 600 && level && !level->Complete(); ++guard, ++frame) {
    if (next < taps.size() && taps[next].frame < frame) {
      return {false, frame, "tap " + std::to_string(next) + " was due before the level took input"};
    }
    if (next < taps.size() && taps[next].frame == frame) {
      game::Bottle* b = bottles[static_cast<size_t>(taps[next].bottle)];
      if (!b || !b->IsUnlocked()) return {false, frame, "scheduled bottle is not free"};
      if (!g.w.TapWorldPoint(b->GetTransform().Position() + glm::vec3(0, 0.6f, 0)))
        return {false, frame, "bottle off screen"};
      if (b->IsUnlocked()) return {false, frame, "the tap did not take the bottle"};
      ++next;
    } else {
      g.w.Step();
    }
  }
  out.won = level && level->CompleteWithVictory();
  out.endFrame = frame - 1;
  return out;
}

class ScheduledPlayTest : public testing::TestWithParam<std::string> {};

// The game plays the solver's schedule at human pace and wins in the frame the model says.
TEST_P(ScheduledPlayTest, TheGameWinsOnTheSolversSchedule) {
  const auto order = Shipped();
  const int index = static_cast<int>(std::find(order.begin(), order.end(), GetParam()) - order.begin());
  Game g(index);
  tools::LevelSolver solver(tools::SolveRun::LoadModel(
      std::filesystem::path(BOTTLELIFT_SOURCE_LEVELS) / (GetParam() + ".json"), *g.world.assets));
  tools::SolveOptions options;
  options.figures = false;
  const auto result = solver.Solve(options);
  ASSERT_EQ(result.verdict, tools::SolveVerdict::Winnable) << tools::SolveRun::Text(solver.Model(), result);
  const Played played = PlaySchedule(g, index, solver, result.schedule);
  EXPECT_TRUE(played.fault.empty()) << played.fault;
  EXPECT_TRUE(played.won);
  EXPECT_EQ(played.endFrame, result.winFrame) << "the model and the game end apart";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScheduledPlayTest, testing::ValuesIn(Shipped()),
                         [](const auto& info) { return info.param; });

}  // namespace
