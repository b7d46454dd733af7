#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/SnapshotPreferenceStore.h"
#include "tests/support/TestWorld.h"

using engine::SnapshotPreferenceStore;
using engine::SnapshotSlot;

namespace {

// Stands in for the page's storage: what it holds outlives the stores made over it, as
// storage outlives a page, and it can be made to refuse.
struct Storage {
  std::optional<std::string> text;
  std::vector<std::string> putAside;
  bool readFails = false, writeFails = false, putAsideFails = false;
  int refuseWrites = 0;  // the next this many writes are refused
  // Bytes the entry and what was put aside may take together, as a page's storage has.
  size_t quota = SIZE_MAX;
  int writes = 0;

  size_t AsideBytes() const {
    size_t n = 0;
    for (const std::string& t : putAside) n += t.size();
    return n;
  }
};

class FakeSlot final : public SnapshotSlot {
 public:
  explicit FakeSlot(Storage& s) : _s(s) {}
  bool Read(std::optional<std::string>& text, std::string& why) override {
    if (_s.readFails) {
      why = "SecurityError";
      return false;
    }
    text = _s.text;
    return true;
  }
  bool Write(const std::string& text, std::string& why) override {
    if (_s.writeFails || _s.refuseWrites > 0 || text.size() + _s.AsideBytes() > _s.quota) {
      if (_s.refuseWrites > 0) --_s.refuseWrites;
      why = "QuotaExceededError";
      return false;
    }
    _s.text = text;
    ++_s.writes;
    return true;
  }
  bool PutAside(const std::string& text, std::string& why) override {
    const size_t entry = _s.text ? _s.text->size() : 0;
    if (_s.putAsideFails || entry + _s.AsideBytes() + text.size() > _s.quota) {
      why = "QuotaExceededError";
      return false;
    }
    _s.putAside.push_back(text);
    return true;
  }
  std::string Name() const override { return "fake entry"; }

 private:
  Storage& _s;
};

std::unique_ptr<SnapshotPreferenceStore> Open(Storage& s) {
  return std::make_unique<SnapshotPreferenceStore>(std::make_unique<FakeSlot>(s));
}

// A reload: a new store over the same storage sees every change, deletes included.
TEST(SnapshotPreferenceStoreTest, ChangesOutliveTheStore) {
  Storage storage;
  {
    auto store = Open(storage);
    store->SetInt("Level", 4);
    store->SetInt("Coins", -15);
    store->SetInt("Gone", 1);
    store->DeleteKey("Gone");
    EXPECT_FALSE(store->Unsaved());
  }
  auto reloaded = Open(storage);
  EXPECT_EQ(reloaded->GetInt("Level"), 4);
  EXPECT_EQ(reloaded->GetInt("Coins"), -15);
  EXPECT_FALSE(reloaded->HasKey("Gone"));
  EXPECT_EQ(reloaded->GetInt("Gone", 7), 7);
  reloaded->DeleteAll();
  EXPECT_FALSE(Open(storage)->HasKey("Level"));
}

// A full storage loses nothing: the game reads what it set, and the whole state goes in
// once the storage takes writes again.
TEST(SnapshotPreferenceStoreTest, RefusedWritesStayInMemoryAndGoInLater) {
  Storage storage;
  storage.text = R"({"Level":1})";
  testing_support::LogCapture log;
  auto store = Open(storage);
  storage.writeFails = true;
  store->SetInt("Level", 2);
  store->SetInt("Coins", 30);
  EXPECT_EQ(store->GetInt("Level"), 2);
  EXPECT_EQ(store->GetInt("Coins"), 30);
  EXPECT_TRUE(store->Unsaved());
  EXPECT_EQ(*storage.text, R"({"Level":1})");
  ASSERT_FALSE(log.lines.empty());
  EXPECT_NE(log.lines[0].find("QuotaExceededError"), std::string::npos) << log.lines[0];
  EXPECT_FALSE(store->Retry());

  storage.writeFails = false;
  EXPECT_TRUE(store->Retry());
  EXPECT_FALSE(store->Unsaved());
  auto reloaded = Open(storage);
  EXPECT_EQ(reloaded->GetInt("Level"), 2);
  EXPECT_EQ(reloaded->GetInt("Coins"), 30);
}

// A storage that cannot be read may hold progress: nothing goes over it until it is read,
// and then what was set meanwhile wins over what it held.
TEST(SnapshotPreferenceStoreTest, UnreadableStorageIsNeverOverwritten) {
  Storage storage;
  storage.text = R"({"Level":9,"Coins":100,"Sound":1})";
  storage.readFails = true;
  auto store = Open(storage);
  EXPECT_FALSE(store->HasKey("Level"));
  store->SetInt("Coins", 5);
  store->DeleteKey("Sound");
  EXPECT_EQ(storage.writes, 0);
  EXPECT_FALSE(store->Retry());

  storage.readFails = false;
  EXPECT_TRUE(store->Retry());
  EXPECT_EQ(store->GetInt("Level"), 9);
  EXPECT_EQ(store->GetInt("Coins"), 5);
  EXPECT_FALSE(store->HasKey("Sound"));
  auto reloaded = Open(storage);
  EXPECT_EQ(reloaded->GetInt("Level"), 9);
  EXPECT_EQ(reloaded->GetInt("Coins"), 5);
  EXPECT_FALSE(reloaded->HasKey("Sound"));
}

TEST(SnapshotPreferenceStoreTest, DamagedTextIsPutAsideAndTheStoreStartsAfresh) {
  for (const std::string damaged : {"not json", "[1,2]", R"({"Level":)", "42", ""}) {
    SCOPED_TRACE(damaged);
    Storage storage;
    storage.text = damaged;
    auto store = Open(storage);
    EXPECT_EQ(storage.putAside, std::vector<std::string>{damaged});
    EXPECT_FALSE(store->HasKey("Level"));
    store->SetInt("Level", 3);
    EXPECT_EQ(Open(storage)->GetInt("Level"), 3);
  }
}

// A damaged entry is kept aside only when there is room for a second copy; either way
// saving goes on over it, and it is put aside once however often the entry is read again.
TEST(SnapshotPreferenceStoreTest, DamagedTextIsReplacedWhetherOrNotItFitsAside) {
  struct Case {
    const char* what;
    size_t damagedBytes;
    size_t quota;
    bool putAsideFails;
    bool keptAside;
  };
  const Case cases[] = {
      {"room for both", 300, 10000, false, true},
      {"too large to keep twice", 900, 1000, false, false},
      {"refused outright", 10, 10000, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Storage storage;
    storage.text = std::string(c.damagedBytes, '#');
    storage.quota = c.quota;
    storage.putAsideFails = c.putAsideFails;
    testing_support::LogCapture log;
    auto store = Open(storage);
    // Refused writes make each change read the damaged entry again.
    storage.refuseWrites = 2;
    store->SetInt("Level", 2);
    store->SetInt("Coins", 5);
    store->SetInt("Level", 3);
    EXPECT_FALSE(store->Unsaved());
    EXPECT_EQ(storage.putAside.size(), c.keptAside ? 1u : 0u);
    if (c.keptAside) {
      EXPECT_EQ(storage.putAside[0], std::string(c.damagedBytes, '#'));
    }
    auto reloaded = Open(storage);
    EXPECT_EQ(reloaded->GetInt("Level"), 3);
    EXPECT_EQ(reloaded->GetInt("Coins"), 5);
  }
}

// A full storage keeps refusing until room is made: every value stays readable, each
// change tries again, and the first write that goes in holds all of them.
TEST(SnapshotPreferenceStoreTest, AFullStorageIsTriedAgainUntilItTakesTheState) {
  Storage storage;
  storage.quota = 20;
  testing_support::LogCapture log;
  auto store = Open(storage);
  store->SetInt("Level", 1);
  ASSERT_FALSE(store->Unsaved());
  const engine::PreferenceValue win[] = {{"Level", 2}, {"CompleteLevelsCount", 2}, {"Coins", 25}};
  store->SetInts(win);
  EXPECT_TRUE(store->Unsaved());
  store->SetInt("SoundEnabled", 0);
  EXPECT_FALSE(store->Retry());
  EXPECT_EQ(*storage.text, R"({"Level":1})");
  EXPECT_EQ(store->GetInt("Coins"), 25);
  EXPECT_EQ(log.lines.size(), 1u) << "a failure is said once, not at each try";

  storage.quota = SIZE_MAX;
  EXPECT_TRUE(store->Retry());
  EXPECT_EQ(*storage.text, R"({"Coins":25,"CompleteLevelsCount":2,"Level":2,"SoundEnabled":0})");
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[1].find("takes writes again"), std::string::npos) << log.lines[1];
}

TEST(SnapshotPreferenceStoreTest, ValuesThatAreNotIntegersAreSkipped) {
  Storage storage;
  storage.text =
      R"({"Level":3,"Name":"x","Big":4294967296,"Half":1.5,"List":[1],"Low":-2147483648})";
  testing_support::LogCapture log;
  auto store = Open(storage);
  EXPECT_EQ(store->GetInt("Level"), 3);
  EXPECT_EQ(store->GetInt("Low"), INT32_MIN);
  for (const char* odd : {"Name", "Big", "Half", "List"}) {
    EXPECT_FALSE(store->HasKey(odd)) << odd;
  }
  EXPECT_EQ(log.lines.size(), 4u);
}

}  // namespace
