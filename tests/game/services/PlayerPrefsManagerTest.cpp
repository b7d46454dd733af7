#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/prefs/PreferenceStore.h"
#include "game/data/StaticPrefs.h"
#include "game/services/PlayerPrefsManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

using game::PlayerPrefsManager;
using game_testing::Asset;
using game_testing::Facade;
using game_testing::ScopedSettingsStore;

namespace {

// Settings whose three boosters start with the given uses.
void AddBoosters(engine::AssetStore& store, std::vector<int> initAmounts) {
  nlohmann::json list = nlohmann::json::array();
  for (size_t i = 0; i < initAmounts.size(); ++i) {
    const std::string path = "Boosters/" + std::to_string(i);
    store.AddSource(path, Asset("BoosterData", {{"_unlockLevelIndex", 0},
                                                {"_icon", nullptr},
                                                {"_purchasePrice", 100},
                                                {"_initAmount", initAmounts[i]},
                                                {"_requiresClickedObject", false},
                                                {"_requiresPopup", false},
                                                {"_title", ""},
                                                {"_hintText", ""},
                                                {"_alertText", ""},
                                                {"_iconSize", {1, 1}}}));
    list.push_back(path);
  }
  store.AddSource("Boosters", Asset("BoostersCollection", {{"_boostersData", list}}));
  store.AddSource("Settings/Settings Facade", Facade({{"_boostersCollection", "Boosters"}}));
}

struct PrefsFixture {
  testing_support::LogCapture quiet;
  testing_support::TestWorld w;
  PlayerPrefsManager* prefs = nullptr;
  std::unique_ptr<ScopedSettingsStore> scope;

  explicit PrefsFixture(std::vector<int> boosters = {2, 3, 1}) {
    AddBoosters(*w.assets, std::move(boosters));
    scope = std::make_unique<ScopedSettingsStore>(w.assets.get());
    prefs = w->CreateObject("Prefs")->AddComponent<PlayerPrefsManager>();
  }
};

struct IntKey {
  const char* key;
  std::function<int(PlayerPrefsManager&)> read;
  std::function<void(PlayerPrefsManager&, int)> write;
  int fresh;
  bool clamps;
};

std::vector<IntKey> IntKeys() {
  using P = PlayerPrefsManager;
  return {
      {"Level", &P::LevelIndex, &P::SetLevelIndex, 0, true},
      {"CompleteLevelsCount", &P::CompleteLevelsCount, &P::SetCompleteLevelsCount, 0, true},
      {"Coins", &P::Coins, &P::SetCoins, 0, true},
      {"UpgradeElement", &P::UpgradeElement, &P::SetUpgradeElement, 0, false},
      {"Booster1Uses", &P::Booster1Uses, &P::SetBooster1Uses, 2, true},
      {"Booster2Uses", &P::Booster2Uses, &P::SetBooster2Uses, 3, true},
      {"Booster3Uses", &P::Booster3Uses, &P::SetBooster3Uses, 1, true},
  };
}

struct BoolKey {
  const char* key;
  std::function<bool(PlayerPrefsManager&)> read;
  std::function<void(PlayerPrefsManager&, bool)> write;
  bool fresh = true;  // the value while the key is absent
};

std::vector<BoolKey> BoolKeys() {
  using P = PlayerPrefsManager;
  return {{"HapticEnabled", &P::HapticEnabled, &P::SetHapticEnabled},
          {"SoundEnabled", &P::SoundEnabled, &P::SetSoundEnabled},
          {"ReachedGoalsTutorial", &P::ReachedGoalsTutorial, &P::SetReachedGoalsTutorial},
          {"ColorSymbolsEnabled", &P::ColorSymbolsEnabled, &P::SetColorSymbolsEnabled, false}};
}

}  // namespace

TEST(PlayerPrefsManagerTest, RegistersItselfWhileItLives) {
  PrefsFixture f;
  EXPECT_EQ(PlayerPrefsManager::Instance(), f.prefs);
  f.w->Destroy(&f.prefs->GetObject());
  f.w.Step();
  EXPECT_EQ(PlayerPrefsManager::Instance(), nullptr);
}

TEST(PlayerPrefsManagerTest, IntegerKeysDefaultStoreAndClamp) {
  PrefsFixture f;
  for (const auto& k : IntKeys()) {
    SCOPED_TRACE(k.key);
    EXPECT_FALSE(f.w.prefs->HasKey(k.key));
    EXPECT_EQ(k.read(*f.prefs), k.fresh);

    k.write(*f.prefs, 42);
    EXPECT_EQ(f.w.prefs->GetInt(k.key, -100), 42) << "stored under its exact key";
    EXPECT_EQ(k.read(*f.prefs), 42);

    k.write(*f.prefs, -3);
    EXPECT_EQ(f.w.prefs->GetInt(k.key, -100), k.clamps ? 0 : -3);
    EXPECT_EQ(k.read(*f.prefs), k.clamps ? 0 : -3);

    // Saved by something else: a count never reads below zero either.
    f.w.prefs->SetInt(k.key, -7);
    EXPECT_EQ(k.read(*f.prefs), k.clamps ? 0 : -7);
  }
}

TEST(PlayerPrefsManagerTest, BoolKeysAreTrueOnlyWhenHoldingOne) {
  PrefsFixture f;
  for (const auto& k : BoolKeys()) {
    SCOPED_TRACE(k.key);
    EXPECT_EQ(k.read(*f.prefs), k.fresh) << "the default while absent";
    k.write(*f.prefs, false);
    EXPECT_EQ(f.w.prefs->GetInt(k.key, -100), 0);
    EXPECT_FALSE(k.read(*f.prefs));
    k.write(*f.prefs, true);
    EXPECT_EQ(f.w.prefs->GetInt(k.key, -100), 1);
    EXPECT_TRUE(k.read(*f.prefs));
    for (int stored : {2, -1, 0}) {
      f.w.prefs->SetInt(k.key, stored);
      EXPECT_FALSE(k.read(*f.prefs)) << "stored " << stored;
    }
  }
}

TEST(PlayerPrefsManagerTest, SoundWriteRaisesItsEventOnceAfterStoring) {
  PrefsFixture f;
  std::vector<std::pair<bool, int>> seen;  // value, what the store held at the call
  f.prefs->SoundEnabledChanged.Subscribe(
      [&](bool on) { seen.emplace_back(on, f.w.prefs->GetInt("SoundEnabled", -1)); });
  f.prefs->SetSoundEnabled(false);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::make_pair(false, 0));
  f.prefs->SetSoundEnabled(false);
  f.prefs->SetSoundEnabled(true);
  EXPECT_EQ(seen.size(), 3u) << "every write raises it, changed or not";
  EXPECT_EQ(seen[2], std::make_pair(true, 1));
  f.prefs->SetHapticEnabled(false);
  f.prefs->SetColorSymbolsEnabled(true);
  EXPECT_EQ(seen.size(), 3u);
}

// The colour-symbol switch has its own event, so every symbol follows it at once.
TEST(PlayerPrefsManagerTest, ColorSymbolsWriteRaisesItsOwnEventAfterStoring) {
  PrefsFixture f;
  std::vector<std::pair<bool, int>> seen;
  f.prefs->ColorSymbolsEnabledChanged.Subscribe(
      [&](bool on) { seen.emplace_back(on, f.w.prefs->GetInt("ColorSymbolsEnabled", -1)); });
  f.prefs->SetColorSymbolsEnabled(true);
  f.prefs->SetSoundEnabled(false);
  f.prefs->SetColorSymbolsEnabled(false);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(true, 1));
  EXPECT_EQ(seen[1], std::make_pair(false, 0));
}

// The language pick is kept in the integer store as the code's bytes: short codes round
// trip, others are refused and leave what was saved; a stored value no code gives reads as
// none.
TEST(PlayerPrefsManagerTest, TheLanguagePickRoundTripsThroughTheIntegerStore) {
  PrefsFixture f;
  EXPECT_EQ(f.prefs->Language(), "");
  struct Case {
    const char* code;
    bool kept;
  } cases[] = {{"de", true}, {"en", true},     {"pt-B", true}, {"zh_1", true},
               {"", false},  {"pt-BR", false}, {"d/e", false}, {"de\n", false}};
  std::string saved;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(f.prefs->SetLanguage(c.code), c.kept);
    if (c.kept) saved = c.code;
    EXPECT_EQ(f.prefs->Language(), saved);
  }
  for (int32_t stray : {-1, 0x01020304, 0x7a00007a}) {
    SCOPED_TRACE(stray);
    f.w.prefs->SetInt("Language", stray);
    EXPECT_EQ(f.prefs->Language(), "");
  }
}

TEST(PlayerPrefsManagerTest, DeleteAllRestoresDefaultsFromTheCurrentDefinitions) {
  PrefsFixture f;
  f.prefs->SetLevelIndex(12);
  f.prefs->SetCoins(300);
  f.prefs->SetSoundEnabled(false);
  f.prefs->SetBooster1Uses(0);
  f.prefs->SetBooster3Uses(9);

  // A later build authored other starting amounts.
  AddBoosters(*f.w.assets, {5, 6, 7});
  game::SettingsFacade::LoadFacade();
  EXPECT_EQ(f.prefs->Booster1Uses(), 0) << "saved uses win over the definitions";
  EXPECT_EQ(f.prefs->Booster2Uses(), 6) << "never saved, so read through the settings";

  f.prefs->DeleteAll();
  EXPECT_EQ(f.prefs->LevelIndex(), 0);
  EXPECT_EQ(f.prefs->Coins(), 0);
  EXPECT_TRUE(f.prefs->SoundEnabled());
  EXPECT_EQ(f.prefs->Booster1Uses(), 5);
  EXPECT_EQ(f.prefs->Booster3Uses(), 7);
}

TEST(PlayerPrefsManagerTest, TooFewBoosterDefinitionsFailTheDefaultRead) {
  PrefsFixture f({4});
  EXPECT_EQ(f.prefs->Booster1Uses(), 4);
  EXPECT_THROW(f.prefs->Booster2Uses(), std::out_of_range);
  f.prefs->SetBooster2Uses(1);
  EXPECT_EQ(f.prefs->Booster2Uses(), 1) << "a saved value needs no definition";
}

TEST(PlayerPrefsManagerTest, SavedValuesSurviveARestart) {
  testing_support::LogCapture quiet;
  const auto dir =
      std::filesystem::temp_directory_path() / ("bottlelift-prefs-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const auto file = engine::SqlitePreferenceStore::DefaultPath(dir);
  auto store = game_testing::EmptyStore();
  AddBoosters(store, {2, 3, 1});
  ScopedSettingsStore scope(&store);

  auto run = [&](const std::function<void(PlayerPrefsManager&)>& body) {
    engine::SqlitePreferenceStore prefs(file);
    ASSERT_FALSE(prefs.InMemoryFallback());
    engine::WorldServices services;
    services.assets = &store;
    services.prefs = &prefs;
    engine::World world(services);
    body(*world.CreateObject("Prefs")->AddComponent<PlayerPrefsManager>());
  };
  run([](PlayerPrefsManager& p) {
    p.SetLevelIndex(7);
    p.SetCoins(-5);
    p.SetUpgradeElement(-2);
    p.SetHapticEnabled(false);
    p.SetBooster2Uses(0);
  });
  run([](PlayerPrefsManager& p) {
    EXPECT_EQ(p.LevelIndex(), 7);
    EXPECT_EQ(p.Coins(), 0);
    EXPECT_EQ(p.UpgradeElement(), -2);
    EXPECT_FALSE(p.HapticEnabled());
    EXPECT_TRUE(p.SoundEnabled());
    EXPECT_EQ(p.Booster1Uses(), 2);
    EXPECT_EQ(p.Booster2Uses(), 0);
    p.DeleteAll();
  });
  run([](PlayerPrefsManager& p) {
    EXPECT_EQ(p.LevelIndex(), 0);
    EXPECT_TRUE(p.HapticEnabled());
    EXPECT_EQ(p.Booster2Uses(), 3);
  });
  std::filesystem::remove_all(dir);
}

TEST(StaticPrefsTest, LoadingCompleteIsAProcessWideFlag) {
  const bool before = game::StaticPrefs::LoadingComplete();
  game::StaticPrefs::SetLoadingComplete(true);
  EXPECT_TRUE(game::StaticPrefs::LoadingComplete());
  game::StaticPrefs::SetLoadingComplete(false);
  EXPECT_FALSE(game::StaticPrefs::LoadingComplete());
  game::StaticPrefs::SetLoadingComplete(before);
}
