/*
 * Checks how progress, settings and booster counts pass through the preference store: defaults for
 * absent keys, clamping, events raised after storing, and sums that stop at the limits of int. In
 * PrefsFixture the manager and the test share one store, so a value can be written on one side and
 * inspected on the other. Tables of keys with their read and write functions run the same checks
 * over many settings. Booster defaults come from the settings facade, whose assets must be added
 * before it loads. The restart test opens a database file afresh for each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/prefs/PreferenceStore.h"
#include "game/data/StaticPrefs.h"
#include "game/services/BoosterUses.h"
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
    // The index fixes which booster a definition serves: with {2, 3, 1}, entry 0 gives
    // Booster1Uses its default of 2. A second call reuses the same paths, which is how a test
    // replaces the definitions.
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
  // Declared after the world, so it is destroyed first, while the asset store it points to still
  // exists.
  std::unique_ptr<ScopedSettingsStore> scope;

  explicit PrefsFixture(std::vector<int> boosters = {2, 3, 1}) {
    // The definitions go in before the scope directs the settings to this store, so the facade
    // finds them when it loads.
    AddBoosters(*w.assets, std::move(boosters));
    scope = std::make_unique<ScopedSettingsStore>(w.assets.get());
    prefs = w->CreateObject("Prefs")->AddComponent<PlayerPrefsManager>();
  }
};

// One integer setting and its expected behaviour. The functions wrap member pointers, so the
// manager is passed as the first argument.
struct IntKey {
  const char* key;
  std::function<int(PlayerPrefsManager&)> read;
  std::function<void(PlayerPrefsManager&, int)> write;
  // What a read gives while the key is absent: 0, or the authored starting amount for a booster.
  int fresh;
  // True when a negative value becomes 0, both when written and when read. False means negatives
  // are kept as they are.
  bool clamps;
};

// The booster defaults 2, 3 and 1 repeat the fixture's default amounts, so the two have to change
// together.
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

// Entries without a fourth value take fresh = true from the struct; only the colour symbols start
// switched off.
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
  // The instance is checked after a step, once the destruction has gone through. f.prefs dangles
  // from then on and must not be used.
  f.w->Destroy(&f.prefs->GetObject());
  f.w.Step();
  EXPECT_EQ(PlayerPrefsManager::Instance(), nullptr);
}

TEST(PlayerPrefsManagerTest, IntegerKeysDefaultStoreAndClamp) {
  PrefsFixture f;
  for (const auto& k : IntKeys()) {
    SCOPED_TRACE(k.key);
    // This has to come before the first write, or the next read would no longer exercise the
    // default.
    EXPECT_FALSE(f.w.prefs->HasKey(k.key));
    EXPECT_EQ(k.read(*f.prefs), k.fresh);

    k.write(*f.prefs, 42);
    // The fallback of -100 matches no expected value, so a missing or misspelt key cannot pass for
    // a stored one.
    EXPECT_EQ(f.w.prefs->GetInt(k.key, -100), 42) << "stored under its exact key";
    EXPECT_EQ(k.read(*f.prefs), 42);

    k.write(*f.prefs, -3);
    // Looking into the store directly shows that a clamped key already holds 0 after the write,
    // rather than holding -3 and hiding it on reads.
    EXPECT_EQ(f.w.prefs->GetInt(k.key, -100), k.clamps ? 0 : -3);
    EXPECT_EQ(k.read(*f.prefs), k.clamps ? 0 : -3);

    // Saved by something else: a count never reads below zero either.
    f.w.prefs->SetInt(k.key, -7);
    // The -7 bypassed the manager's setter, so the clamp seen here belongs to the read.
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
    // Only exactly 1 counts as true. 2 and -1 read as false even for keys whose default is true,
    // since a present key does not fall back to its default.
    for (int stored : {2, -1, 0}) {
      f.w.prefs->SetInt(k.key, stored);
      EXPECT_FALSE(k.read(*f.prefs)) << "stored " << stored;
    }
  }
}

TEST(PlayerPrefsManagerTest, SoundWriteRaisesItsEventOnceAfterStoring) {
  PrefsFixture f;
  std::vector<std::pair<bool, int>> seen;  // value, what the store held at the call
  // The handler looks into the store during the call. Had the event come before the write, the
  // first entry would be (false, -1) instead of (false, 0).
  f.prefs->SoundEnabledChanged.Subscribe(
      [&](bool on) { seen.emplace_back(on, f.w.prefs->GetInt("SoundEnabled", -1)); });
  f.prefs->SetSoundEnabled(false);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::make_pair(false, 0));
  // The value is already false, so this write changes nothing and still has to add an entry.
  f.prefs->SetSoundEnabled(false);
  f.prefs->SetSoundEnabled(true);
  EXPECT_EQ(seen.size(), 3u) << "every write raises it, changed or not";
  EXPECT_EQ(seen[2], std::make_pair(true, 1));
  f.prefs->SetHapticEnabled(false);
  f.prefs->SetColorSymbolsEnabled(true);
  // The haptic and colour symbol writes just above must not reach the sound subscribers, so the
  // count stays at three.
  EXPECT_EQ(seen.size(), 3u);
}

// The colour-symbol switch has its own event, so every symbol follows it at once.
TEST(PlayerPrefsManagerTest, ColorSymbolsWriteRaisesItsOwnEventAfterStoring) {
  PrefsFixture f;
  std::vector<std::pair<bool, int>> seen;
  f.prefs->ColorSymbolsEnabledChanged.Subscribe(
      [&](bool on) { seen.emplace_back(on, f.w.prefs->GetInt("ColorSymbolsEnabled", -1)); });
  f.prefs->SetColorSymbolsEnabled(true);
  // A sound write between the two symbol writes must not reach this subscriber, which leaves two
  // entries from three writes.
  f.prefs->SetSoundEnabled(false);
  f.prefs->SetColorSymbolsEnabled(false);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(true, 1));
  EXPECT_EQ(seen[1], std::make_pair(false, 0));
}

// The language pick is kept in the integer store as the code's bytes: codes of up to eight
// characters round trip, others are refused and leave what was saved; a stored value no code gives
// reads as none.
TEST(PlayerPrefsManagerTest, TheLanguagePickRoundTripsThroughTheIntegerStore) {
  PrefsFixture f;
  EXPECT_EQ(f.prefs->Language(), "");
  // The lengths probe the storage limits: "pt-B" has four characters, the bytes of one integer,
  // "pt-BR" needs a fifth, "es-419-x" uses all eight and "es-419-xx" is one too long. "pt-BR\n"
  // would fit, so it is refused for its newline and not its length. Going from "zh-Hant" to "ko"
  // also shows that a short code is not spoiled by the tail of a longer one.
  struct Case {
    const char* code;
    bool kept;
  } cases[] = {{"de", true},         {"en", true},   {"pt-B", true},     {"pt-BR", true},
               {"zh-Hant", true},    {"ko", true},   {"es-419-x", true}, {"", false},
               {"es-419-xx", false}, {"d/e", false}, {"de\n", false},    {"pt-BR\n", false}};
  std::string saved;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(f.prefs->SetLanguage(c.code), c.kept);
    // Tracks the last accepted code. The five refused cases at the end must therefore all still
    // read "es-419-x".
    if (c.kept) saved = c.code;
    EXPECT_EQ(f.prefs->Language(), saved);
  }
  // No code leaves these bytes: -1 has every bit set, and the last value has zero bytes between
  // nonzero ones.
  for (int32_t stray : {-1, 0x01020304, 0x7a00007a}) {
    SCOPED_TRACE(stray);
    f.w.prefs->SetInt("Language", stray);
    EXPECT_EQ(f.prefs->Language(), "");
  }
  // The end of a long code after a short head was never written by the game.
  ASSERT_TRUE(f.prefs->SetLanguage("de"));
  // "de" leaves the first integer partly empty, so a second part cannot belong to it. The pair is
  // rejected as a whole rather than read as "de" or "dex".
  f.w.prefs->SetInt("Language End", 'x');
  EXPECT_EQ(f.prefs->Language(), "");
}

TEST(PlayerPrefsManagerTest, DeleteAllRestoresDefaultsFromTheCurrentDefinitions) {
  PrefsFixture f;
  f.prefs->SetLevelIndex(12);
  f.prefs->SetCoins(300);
  f.prefs->SetSoundEnabled(false);
  // A saved 0 is a real value, distinct from an absent key, which would read as the starting
  // amount.
  f.prefs->SetBooster1Uses(0);
  f.prefs->SetBooster3Uses(9);

  // A later build authored other starting amounts.
  AddBoosters(*f.w.assets, {5, 6, 7});
  // Reloading the facade makes the replaced definitions the ones that defaults are read from.
  game::SettingsFacade::LoadFacade();
  EXPECT_EQ(f.prefs->Booster1Uses(), 0) << "saved uses win over the definitions";
  EXPECT_EQ(f.prefs->Booster2Uses(), 6) << "never saved, so read through the settings";

  f.prefs->DeleteAll();
  EXPECT_EQ(f.prefs->LevelIndex(), 0);
  EXPECT_EQ(f.prefs->Coins(), 0);
  EXPECT_TRUE(f.prefs->SoundEnabled());
  // With the keys gone, the uses come from the new definitions: 5 and 7, not the saved 0 and 9 nor
  // the original 2 and 1.
  EXPECT_EQ(f.prefs->Booster1Uses(), 5);
  EXPECT_EQ(f.prefs->Booster3Uses(), 7);
}

TEST(PlayerPrefsManagerTest, TooFewBoosterDefinitionsFailTheDefaultRead) {
  PrefsFixture f({4});
  EXPECT_EQ(f.prefs->Booster1Uses(), 4);
  // Only index 0 is defined and the second booster looks up index 1. The failure comes at the
  // read, not when the fixture is built.
  EXPECT_THROW(f.prefs->Booster2Uses(), std::out_of_range);
  f.prefs->SetBooster2Uses(1);
  EXPECT_EQ(f.prefs->Booster2Uses(), 1) << "a saved value needs no definition";
}

TEST(PlayerPrefsManagerTest, SavedValuesSurviveARestart) {
  testing_support::LogCapture quiet;
  // The process id keeps test processes that run at the same time out of each other's files.
  const auto dir =
      std::filesystem::temp_directory_path() / ("bottlelift-prefs-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, since the first run must start
  // without saved values.
  std::filesystem::remove_all(dir);
  const auto file = engine::SqlitePreferenceStore::DefaultPath(dir);
  auto store = game_testing::EmptyStore();
  AddBoosters(store, {2, 3, 1});
  ScopedSettingsStore scope(&store);

  // Each call stands for one start of the game. The locals are destroyed in reverse order, the
  // world before the preferences it uses, so the store object is gone before the next call opens
  // the file again.
  auto run = [&](const std::function<void(PlayerPrefsManager&)>& body) {
    engine::SqlitePreferenceStore prefs(file);
    // A store that had fallen back to memory would lose its values between runs. The assertion
    // leaves only this lambda, so the body is skipped while the test goes on.
    ASSERT_FALSE(prefs.InMemoryFallback());
    engine::WorldServices services;
    services.assets = &store;
    services.prefs = &prefs;
    engine::World world(services);
    body(*world.CreateObject("Prefs")->AddComponent<PlayerPrefsManager>());
  };
  // The first run saves a value to be clamped (-5 coins), a negative to be kept (-2) and an
  // explicit 0 for a booster whose default is 3.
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
    // The deletion has to reach the file too, which the third run checks by finding defaults in a
    // new store.
    p.DeleteAll();
  });
  run([](PlayerPrefsManager& p) {
    EXPECT_EQ(p.LevelIndex(), 0);
    EXPECT_TRUE(p.HapticEnabled());
    EXPECT_EQ(p.Booster2Uses(), 3);
  });
  std::filesystem::remove_all(dir);
}

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// A saved value at an edge of int, as a hand-edited or damaged save may hold, and what a
// counter reads as, and holds after adding one and taking one away.
struct Edge {
  const char* what;
  int saved;
  // Both results start from the clamped read, not from the raw value: a saved -1 reads as 0, so
  // adding one gives 1 and not 0.
  int read, plusOne, minusOne;
};
// Below zero and at 0 the subtraction stops at 0. At the top the addition stops at kMax, while
// kMax - 1 can still take one more.
constexpr Edge kEdges[] = {
    {"minimum", kMin, 0, 1, 0},
    {"-1", -1, 0, 1, 0},
    {"0", 0, 0, 1, 0},
    {"maximum-1", kMax - 1, kMax - 1, kMax, kMax - 2},
    {"maximum", kMax, kMax, kMax, kMax - 1},
};

// The counters and the one way each is added to.
struct Counter {
  const char* key;
  std::function<int(PlayerPrefsManager&)> read;
  std::function<void(PlayerPrefsManager&, int)> add;
};
std::vector<Counter> Counters() {
  using P = PlayerPrefsManager;
  auto grant = [](game::BoosterType type) {
    // The type is captured by value because the returned function outlives the call that made it.
    return [type](P& p, int n) { game::BoosterUses::Grant(p, type, n); };
  };
  // Level and CompleteLevelsCount share one call that moves both, here with 0 coins. Each is still
  // checked through its own key.
  return {
      {"Level", &P::LevelIndex, [](P& p, int n) { p.AdvanceProgress(n, 0); }},
      {"CompleteLevelsCount", &P::CompleteLevelsCount,
       [](P& p, int n) { p.AdvanceProgress(n, 0); }},
      {"Coins", &P::Coins, &P::AddCoins},
      {"Booster1Uses", &P::Booster1Uses, grant(game::BoosterType::Booster_1)},
      {"Booster2Uses", &P::Booster2Uses, grant(game::BoosterType::Booster_2)},
      {"Booster3Uses", &P::Booster3Uses, grant(game::BoosterType::Booster_3)},
  };
}

}  // namespace

// Every saved counter at each edge of int: it reads as 0 or more, and a sum on it stops at
// the largest count instead of wrapping (which the store's clamp would turn into 0).
TEST(PlayerPrefsManagerTest, CountersAtTheEdgesOfIntReadInRangeAndSaturate) {
  PrefsFixture f;
  for (const Counter& c : Counters()) {
    for (const Edge& e : kEdges) {
      SCOPED_TRACE(std::string(c.key) + " at " + e.what);
      f.w.prefs->SetInt(c.key, e.saved);
      EXPECT_EQ(c.read(*f.prefs), e.read);
      c.add(*f.prefs, 1);
      EXPECT_EQ(c.read(*f.prefs), e.plusOne);
      EXPECT_EQ(f.w.prefs->GetInt(c.key), e.plusOne) << "stored as read";
      // Restores the starting value, so that the subtraction is measured from the edge and not
      // from the sum just stored.
      f.w.prefs->SetInt(c.key, e.saved);
      c.add(*f.prefs, -1);
      EXPECT_EQ(c.read(*f.prefs), e.minusOne);
    }
  }
}

// A won level moves the level, the count and the coins together, each saturating on its
// own, and says the new coins once; a step back takes the level and the count only.
TEST(PlayerPrefsManagerTest, AWinMovesLevelCountAndCoinsTogetherAtAnyEdge) {
  PrefsFixture f;
  std::vector<int> said;
  const auto token =
      PlayerPrefsManager::CoinsChangedEvent.Subscribe([&](int coins) { said.push_back(coins); });
  for (const Edge& e : kEdges) {
    SCOPED_TRACE(e.what);
    for (const char* key : {"Level", "CompleteLevelsCount", "Coins"})
      f.w.prefs->SetInt(key, e.saved);
    said.clear();
    f.prefs->AdvanceProgress(1, 15);
    // The comparison comes before the addition because e.read + 15 would overflow near kMax. A
    // saved -1 gives 15, and kMax - 1 gives kMax.
    const int coins = e.read > kMax - 15 ? kMax : e.read + 15;
    EXPECT_EQ(f.w.prefs->GetInt("Level"), e.plusOne);
    EXPECT_EQ(f.w.prefs->GetInt("CompleteLevelsCount"), e.plusOne);
    EXPECT_EQ(f.w.prefs->GetInt("Coins"), coins);
    // Three values moved, yet the coins are announced exactly once, with the final amount.
    EXPECT_EQ(said, std::vector<int>{coins});

    said.clear();
    f.prefs->AdvanceProgress(-1, 0);
    // The step back starts from the saturated value and is no exact undo: a level at kMax stays
    // there on the win and then drops to kMax - 1.
    EXPECT_EQ(f.prefs->LevelIndex(), std::max(e.plusOne - 1, 0));
    EXPECT_EQ(f.prefs->CompleteLevelsCount(), std::max(e.plusOne - 1, 0));
    EXPECT_EQ(f.prefs->Coins(), coins) << "a step back pays nothing";
    EXPECT_TRUE(said.empty());
  }
  // The event is static and outlives this test, while the handler refers to the local list, so the
  // subscription has to end here.
  PlayerPrefsManager::CoinsChangedEvent.Unsubscribe(token);
}

TEST(StaticPrefsTest, LoadingCompleteIsAProcessWideFlag) {
  // The flag is shared by the whole process, so its value is kept and put back to leave other
  // tests unaffected.
  const bool before = game::StaticPrefs::LoadingComplete();
  game::StaticPrefs::SetLoadingComplete(true);
  EXPECT_TRUE(game::StaticPrefs::LoadingComplete());
  game::StaticPrefs::SetLoadingComplete(false);
  EXPECT_FALSE(game::StaticPrefs::LoadingComplete());
  game::StaticPrefs::SetLoadingComplete(before);
}
