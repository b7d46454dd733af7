/*
 * Checks how two preference stores that share one stored JSON text combine their changes instead
 * of overwriting each other. Each store gets its own slot object, but both slots refer to one
 * in-memory entry, so what one writes is what the other meets at its next write, reload or retry.
 * The entry is filled before the stores open, then their calls are interleaved. The whole parsed
 * entry is compared at the end, so a key that should be gone fails the test if it lingers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/SnapshotPreferenceStore.h"
#include "tests/support/TestWorld.h"

using engine::PreferenceValue;
using engine::SnapshotPreferenceStore;

namespace {

// One page's storage entry that two tabs' stores share; it can refuse the next writes.
struct Entry {
  std::optional<std::string> text;
  // Counts write attempts from either tab, so the order of calls decides whose write is refused.
  int refuseWrites = 0;
};

// Holds only a reference, so the entry must outlive the stores; the tests declare it first.
class SharedSlot final : public engine::SnapshotSlot {
 public:
  explicit SharedSlot(Entry& e) : _e(e) {}
  bool Read(std::optional<std::string>& text, std::string&) override {
    text = _e.text;
    return true;
  }
  bool Write(const std::string& text, std::string& why) override {
    // A refusal uses up one count and leaves the old text in place, so a later attempt can
    // succeed.
    if (_e.refuseWrites > 0) {
      --_e.refuseWrites;
      why = "QuotaExceededError";
      return false;
    }
    _e.text = text;
    return true;
  }
  bool PutAside(const std::string&, std::string&) override { return true; }
  std::string Name() const override { return "shared entry"; }

 private:
  Entry& _e;
};

// A tab's store, declaring the game's growing keys as the game does.
std::unique_ptr<SnapshotPreferenceStore> Tab(Entry& e) {
  auto store = std::make_unique<SnapshotPreferenceStore>(std::make_unique<SharedSlot>(e));
  // Coins is not declared, so for it the last write wins even when it is smaller.
  store->KeepLargest("Level");
  store->KeepLargest("CompleteLevelsCount");
  return store;
}

std::map<std::string, int> Saved(const Entry& e) {
  std::map<std::string, int> out;
  if (!e.text) return out;
  const nlohmann::json doc = nlohmann::json::parse(*e.text);
  for (auto it = doc.begin(); it != doc.end(); ++it) out[it.key()] = it->get<int>();
  return out;
}

void Win(SnapshotPreferenceStore& s, int level, int coins) {
  const PreferenceValue win[] = {
      {"Level", level}, {"CompleteLevelsCount", level}, {"Coins", coins}};
  // One call for all three keys: a single refusal must hold back the whole win.
  s.SetInts(win);
}

// Both tabs open on the same saved state; neither hears of the other's writes (no
// storage event came), so each write must merge with what the entry holds by then.
TEST(SnapshotTwoWritersTest, StaleTabsMergePerKeyAndProgressNeverGoesBack) {
  struct Case {
    const char* what;
    std::function<void(SnapshotPreferenceStore& a, SnapshotPreferenceStore& b)> steps;
    std::map<std::string, int> saved;
  };
  const Case cases[] = {
      {"an idle tab's sound switch keeps the other tab's win",
       [](auto& a, auto& b) {
         Win(a, 2, 25);
         // The idle tab still remembers Level 1 and Coins 10; writing its whole state would undo
         // the win.
         b.SetInt("SoundEnabled", 0);
       },
       {{"Level", 2}, {"CompleteLevelsCount", 2}, {"Coins", 25}, {"SoundEnabled", 0}}},
      {"both won: the level and the count keep the larger, coins the last write",
       [](auto& a, auto& b) {
         Win(a, 3, 40);
         Win(b, 2, 25);
       },
       {{"Level", 3}, {"CompleteLevelsCount", 3}, {"Coins", 25}, {"SoundEnabled", 1}}},
      {"both won, the further tab last",
       [](auto& a, auto& b) {
         Win(b, 2, 25);
         Win(a, 3, 40);
       },
       {{"Level", 3}, {"CompleteLevelsCount", 3}, {"Coins", 40}, {"SoundEnabled", 1}}},
      {"a step back with no other change stays, and the idle tab keeps it",
       [](auto& a, auto& b) {
         // The entry still holds the 1 this tab started from, so there is no newer progress to
         // keep; a plain maximum would bring the 1 back.
         const PreferenceValue back[] = {{"Level", 0}, {"CompleteLevelsCount", 0}};
         a.SetInts(back);
         b.SetInt("SoundEnabled", 0);
       },
       {{"Level", 0}, {"CompleteLevelsCount", 0}, {"Coins", 10}, {"SoundEnabled", 0}}},
      {"a delete and another key's change both stay",
       [](auto& a, auto& b) {
         a.DeleteKey("SoundEnabled");
         b.SetInt("Coins", 5);
       },
       {{"Level", 1}, {"CompleteLevelsCount", 1}, {"Coins", 5}}},
      {"a reset keeps only the other tab's later progress",
       [](auto& a, auto& b) {
         Win(b, 2, 25);
         // This tab last saw Level 1, so the 2 counts as later progress and survives, while Coins
         // goes although it changed too.
         a.DeleteAll();
       },
       {{"Level", 2}, {"CompleteLevelsCount", 2}}},
      {"a growing key deleted by a tab that saw the other's win stays deleted",
       [](auto& a, auto& b) {
         Win(b, 2, 25);
         // After the reload the 2 is known to this tab, so its delete is not held back as it would
         // be for unseen progress.
         a.Reload();
         a.DeleteKey("Level");
       },
       {{"CompleteLevelsCount", 2}, {"Coins", 25}, {"SoundEnabled", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Entry entry;
    entry.text = R"({"Level":1,"CompleteLevelsCount":1,"Coins":10,"SoundEnabled":1})";
    auto a = Tab(entry);
    auto b = Tab(entry);
    c.steps(*a, *b);
    EXPECT_EQ(Saved(entry), c.saved);
    auto reloaded = Tab(entry);
    // No expected value is -1, so a key the new store failed to load shows up.
    for (const auto& [key, value] : c.saved) EXPECT_EQ(reloaded->GetInt(key, -1), value) << key;
  }
}

// The storage event: a tab reads the other's write in, so the game sees it at once, and
// what it had not saved yet still goes over it.
TEST(SnapshotTwoWritersTest, AReloadShowsTheOtherTabsValuesAndKeepsUnsavedChanges) {
  Entry entry;
  entry.text = R"({"Level":1,"Coins":10})";
  testing_support::LogCapture quiet;
  auto a = Tab(entry);
  auto b = Tab(entry);
  entry.refuseWrites = 1;
  // Must come before the other tab's win, so that this write takes the single refusal.
  b->SetInt("SoundEnabled", 0);
  ASSERT_TRUE(b->Unsaved());
  Win(*a, 2, 25);
  EXPECT_EQ(b->GetInt("Level"), 1) << "no reload yet";

  EXPECT_TRUE(b->Reload());
  EXPECT_EQ(b->GetInt("Level"), 2);
  EXPECT_EQ(b->GetInt("Coins"), 25);
  // The default of 1 differs from the expected 0, so a lost change cannot pass.
  EXPECT_EQ(b->GetInt("SoundEnabled", 1), 0);
  EXPECT_FALSE(b->Unsaved());
  EXPECT_EQ(Saved(entry),
            (std::map<std::string, int>{
                {"Level", 2}, {"CompleteLevelsCount", 2}, {"Coins", 25}, {"SoundEnabled", 0}}));
}

// A write refused while the other tab wrote goes in later merged with that tab's values.
TEST(SnapshotTwoWritersTest, ARetriedWriteMergesWhatTheOtherTabWroteMeanwhile) {
  Entry entry;
  entry.text = R"({"Level":4,"CompleteLevelsCount":4})";
  testing_support::LogCapture quiet;
  auto a = Tab(entry);
  auto b = Tab(entry);
  entry.refuseWrites = 1;
  Win(*a, 5, 30);
  ASSERT_TRUE(a->Unsaved());
  Win(*b, 5, 20);
  b->SetInt("SoundEnabled", 0);
  Win(*b, 6, 35);
  // The pending win of 5 and 30 meets 6 and 35: the level and count stay 6, coins become 30, and
  // the sound switch, which this tab never touched, comes from the entry.
  EXPECT_TRUE(a->Retry());
  EXPECT_EQ(Saved(entry),
            (std::map<std::string, int>{
                {"Level", 6}, {"CompleteLevelsCount", 6}, {"Coins", 30}, {"SoundEnabled", 0}}));
  EXPECT_EQ(a->GetInt("Level"), 6) << "the merged state is what the game reads";
}

}  // namespace
