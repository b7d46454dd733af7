/*
 * Exercises how the settings root is loaded, kept and read through. The tests register small
 * documents made by Game and Facade in a store and make that store current with
 * ScopedSettingsStore; Instance then loads the root from it when first asked, and the root's
 * accessors lead on to the member assets. The scope has to be in place before Instance is called,
 * since without a store the call throws. The last test takes the same path over the shipped
 * assets.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/data/AssetStore.h"
#include "game/data/SettingsFacade.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

using game::SettingsFacade;
using game_testing::Asset;
using game_testing::Facade;
using game_testing::ScopedSettingsStore;
using nlohmann::json;

namespace {

// Only the coin count varies, so a test can tell from that number which version of the document a
// facade was loaded from.
json Game(int coins) {
  return Asset("GameSettings", {{"_coinsAddByLevel", coins},
                                {"_extraTimePerBoost", 30},
                                {"_extraMovesPerBoost", 5},
                                {"_transitionToMmOnComplete", true},
                                {"_apCameraType", "Orthographic"},
                                {"_boostersStartLevel", 2},
                                {"_intervalBetweenHaptics", 0.05}});
}

// Both parts must match exactly. An empty pointer means the whole document in JSON Pointer
// notation, which is how the missing root is looked up below.
bool HasError(const engine::AssetStore& store, const std::string& file,
              const std::string& pointer) {
  for (const auto& e : store.Errors()) {
    if (e.file == file && e.pointer == pointer) return true;
  }
  return false;
}

}  // namespace

TEST(SettingsFacadeTest, LoadsOnFirstReadOnlyAndKeepsThatRoot) {
  testing_support::LogCapture quiet;
  auto store = game_testing::EmptyStore();
  store.AddSource("Settings/Game", Game(15));
  store.AddSource("Settings/Settings Facade", Facade({{"_gameSettings", "Settings/Game"}}));
  ScopedSettingsStore scope(&store);

  SettingsFacade& first = SettingsFacade::Instance();
  EXPECT_EQ(first.GameSettings().CoinsAddByLevel(), 15);
  EXPECT_EQ(first.GameSettings().APCameraType(), game::CameraType::Orthographic);

  // Replacing the file drops the store's cached copy: a second load would see 99.
  store.AddSource("Settings/Game", Game(99));
  store.AddSource("Settings/Settings Facade", Facade({{"_gameSettings", "Settings/Game"}}));
  SettingsFacade& second = SettingsFacade::Instance();
  // The same address and still 15 coins: the second call handed back the kept root instead of
  // building one from the replaced documents.
  EXPECT_EQ(&second, &first);
  EXPECT_EQ(second.GameSettings().CoinsAddByLevel(), 15);

  // LoadFacade itself always loads afresh, and Instance then serves what it loaded.
  SettingsFacade* reloaded = SettingsFacade::LoadFacade();
  ASSERT_NE(reloaded, nullptr);
  // Only the address of the first root is used after the reload; nothing is read through the old
  // reference.
  EXPECT_NE(reloaded, &first);
  EXPECT_EQ(&SettingsFacade::Instance(), reloaded);
  EXPECT_EQ(reloaded->GameSettings().CoinsAddByLevel(), 99);
}

TEST(SettingsFacadeTest, MissingRootFailsOnEveryReadUntilItCanLoad) {
  testing_support::LogCapture quiet;
  {
    // The inner block ends this scope before the next store is installed, so having no store at
    // all is tested apart from having a store without a root.
    ScopedSettingsStore none(nullptr);
    EXPECT_THROW(SettingsFacade::Instance(), std::runtime_error);
  }
  auto store = game_testing::EmptyStore();
  ScopedSettingsStore scope(&store);
  EXPECT_THROW(SettingsFacade::Instance(), std::runtime_error);
  // The second throw shows that a failure is not kept as a result. Each read tries again, which is
  // why the documents added below are enough to make the next call succeed.
  EXPECT_THROW(SettingsFacade::Instance(), std::runtime_error);
  EXPECT_TRUE(HasError(store, store.FileName("Settings/Settings Facade"), ""));

  store.AddSource("Settings/Game", Game(7));
  store.AddSource("Settings/Settings Facade", Facade({{"_gameSettings", "Settings/Game"}}));
  EXPECT_EQ(SettingsFacade::Instance().GameSettings().CoinsAddByLevel(), 7);
}

TEST(SettingsFacadeTest, EmptyMembersAreReportedOnLoadAndFailTheirReaders) {
  testing_support::LogCapture quiet;
  auto store = game_testing::EmptyStore();
  store.AddSource("Settings/Game", Game(15));
  store.AddSource("Settings/Settings Facade", Facade({{"_gameSettings", "Settings/Game"}}));
  ScopedSettingsStore scope(&store);
  // Loading succeeds although the nine members listed below were given no asset: the gaps go into
  // the store's error list, and an exception comes only when an empty member is read.
  SettingsFacade& root = SettingsFacade::Instance();

  const std::string file = store.FileName("Settings/Settings Facade");
  for (const char* field : {"_cheatsSettings", "_juiceSettings", "_cameraSettings",
                            "_startupSettings", "_boostersCollection", "_colorDataCollection",
                            "_bottleDataCollection", "_templatesCollection", "_controlsSettings"}) {
    EXPECT_TRUE(HasError(store, file, std::string("/fields/") + field)) << field;
  }
  EXPECT_FALSE(HasError(store, file, "/fields/_gameSettings"));

  // EXPECT_THROW could not look at the message, and the message has to name the empty field.
  try {
    (void)root.JuiceSettings();
    ADD_FAILURE() << "an empty member must not be read";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("_juiceSettings"), std::string::npos) << e.what();
  }
  EXPECT_THROW((void)root.BoostersCollection(), std::runtime_error);
  EXPECT_NO_THROW((void)root.GameSettings());
}

// The shipped root: every member present, with authored values rather than defaults.
TEST(SettingsFacadeTest, ShippedRootReachesEveryMember) {
  testing_support::LogCapture quiet;
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  ScopedSettingsStore scope(&store);
  SettingsFacade& root = SettingsFacade::Instance();
  // The streamed front() is evaluated only when the expectation fails, which is exactly when the
  // list has an element to show.
  EXPECT_TRUE(store.Errors().empty()) << store.Errors().front().ToString();

  // Strict bounds make a duration left at zero fail, and an accessor whose member is empty would
  // throw before its comparison.
  EXPECT_GT(root.StartupSettings().LoadingScreenDuration(), 0.0f);
  EXPECT_GT(root.CheatsSettings().HandAppearDuration(), 0.0f);
  EXPECT_GT(root.CameraSettings().CameraFovChangeDuration(), 0.0f);
  EXPECT_GT(root.ControlsSettings().CapsuleRadius(), 0.0f);
  EXPECT_EQ(root.BoostersCollection().BoostersData().size(), 3u);
  EXPECT_GE(root.ColorDataCollection().ColorDatas().size(), 8u);
  EXPECT_FALSE(root.BottleDataCollection().BottleDatas().empty());
  EXPECT_GT(root.JuiceSettings().Bottles().BottleToCellDuration, 0.0f);
  EXPECT_GT(root.GameSettings().CoinsAddByLevel(), 0);
}
