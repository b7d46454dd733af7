#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/AssetStore.h"
#include "engine/data/Template.h"
#include "game/data/GameSettings.h"
#include "game/flow/LevelsContainer.h"
#include "tests/support/TestWorld.h"
#include "tools/SolveRun.h"

namespace e2e_testing {

// What each shipped level pays when won, in play order (lessons first), read from the
// shipped settings and each level's own type, as the game pays it on the first pass.
inline std::vector<int> ShippedRewards() {
  testing_support::LogCapture quiet;
  engine::AssetStore assets(engine::AssetStore::DefaultRoot());
  const auto settings = assets.Load<game::GameSettings>("Settings/Game Settings");
  EXPECT_TRUE(settings) << "no shipped game settings";
  std::vector<int> rewards;
  if (!settings) return rewards;
  for (const std::string& path : tools::SolveRun::ShippedOrder(assets)) {
    const auto level = assets.Load<engine::Template>(path);
    EXPECT_TRUE(level) << path;
    rewards.push_back(settings->CoinsFor(level ? game::LevelsContainer::TemplateLevelType(*level)
                                               : game::LevelType::None));
  }
  return rewards;
}

// The coins a fresh install holds after winning the first `wins` levels in order.
inline int ShippedRewardsFor(int wins) {
  static const std::vector<int> rewards = ShippedRewards();
  int sum = 0;
  for (int i = 0; i < wins && i < static_cast<int>(rewards.size()); ++i) sum += rewards[i];
  EXPECT_LE(wins, static_cast<int>(rewards.size())) << "past the shipped list";
  return sum;
}

}  // namespace e2e_testing
