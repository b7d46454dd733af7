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
  int writes = 0;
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
    if (_s.writeFails) {
      why = "QuotaExceededError";
      return false;
    }
    _s.text = text;
    ++_s.writes;
    return true;
  }
  bool PutAside(const std::string& text, std::string& why) override {
    if (_s.putAsideFails) {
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

// Kept for a person to get back when it cannot be put aside; the game plays on in memory.
TEST(SnapshotPreferenceStoreTest, DamagedTextThatCannotBePutAsideIsLeftAlone) {
  Storage storage;
  storage.text = "garbage";
  storage.putAsideFails = true;
  auto store = Open(storage);
  store->SetInt("Level", 3);
  EXPECT_EQ(store->GetInt("Level"), 3);
  EXPECT_EQ(*storage.text, "garbage");
  EXPECT_EQ(storage.writes, 0);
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
