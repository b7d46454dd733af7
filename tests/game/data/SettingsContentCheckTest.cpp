/*
 * Checks that a bad value in a shipped settings asset is caught on load. Each table row names an
 * asset, one of its top-level fields and a bad value; the loop reads the shipped JSON, overwrites
 * that field, registers the altered document under the same path and loads it. The load must leave
 * exactly one error, holding that asset's file name and the pointer of that field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/AssetStore.h"
#include "game/data/SettingsFacade.h"
#include "tests/support/TestWorld.h"

using nlohmann::json;

// One bad value in an otherwise shipped asset is reported once, at its own field.
TEST(SettingsContentCheckTest, OutOfRangeValuesNameTheirFileAndField) {
  struct Case {
    const char* path;
    const char* field;
    json bad;
  };
  const std::vector<Case> cases = {
      {"Settings/Game Settings", "_coinsAddByLevel", -1},
      // A bonus or boss level paying less than a regular one.
      {"Settings/Game Settings", "_coinsAddByBonusLevel", 1},
      {"Settings/Game Settings", "_coinsAddByBossLevel", -1},
      {"Settings/Game Settings", "_extraTimePerBoost", -30},
      {"Settings/Game Settings", "_extraMovesPerBoost", -5},
      {"Settings/Game Settings", "_intervalBetweenHaptics", -0.01},
      {"Settings/Controls Settings", "_capsuleRadius", -0.1},
      {"Settings/Controls Settings", "_capsuleHeight", -1},
      {"Settings/Boosters/Booster 1", "_initAmount", -2},
      {"Settings/Boosters/Booster 2", "_purchasePrice", -10},
      {"Settings/Boosters/Booster 3", "_unlockLevelIndex", -1},
      {"Settings/Bottles/Regular", "_capacity", 0},
      {"Settings/Boosters Collection", "_boostersData",
       json::array({"Settings/Boosters/Booster 1"})},
      {"Settings/Color Data Collection", "_colorDatas", json::array()},
  };
  testing_support::LogCapture quiet;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.field);
    // A fresh store for each row keeps errors and replaced documents of earlier rows out of the
    // count below.
    engine::AssetStore store(engine::AssetStore::DefaultRoot());
    auto doc = *store.ReadJson(c.path);
    // Assigning to a missing key would silently add it, so a renamed field has to stop the test
    // here.
    ASSERT_TRUE(doc["fields"].contains(c.field));
    doc["fields"][c.field] = c.bad;
    store.AddSource(c.path, doc);
    ASSERT_TRUE(store.LoadAny(c.path));
    ASSERT_EQ(store.Errors().size(), 1u);
    EXPECT_EQ(store.Errors()[0].file, store.FileName(c.path));
    EXPECT_EQ(store.Errors()[0].pointer, std::string("/fields/") + c.field);
  }
}
