#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SnapshotPreferenceStore.h"
#include "tests/engine/prefs/FaultyVfs.h"
#include "tests/engine/prefs/PrefsDir.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

using PreferenceBatchTest = prefs_testing::PrefsDirTest;
using engine::PreferenceValue;
using prefs_testing::FaultyVfs;

// A page's storage that can refuse, counting what it took.
struct Storage {
  std::optional<std::string> text;
  bool writeFails = false;
  int writes = 0;
};

class CountingSlot final : public engine::SnapshotSlot {
 public:
  explicit CountingSlot(Storage& s) : _s(s) {}
  bool Read(std::optional<std::string>& text, std::string&) override {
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
  bool PutAside(const std::string&, std::string&) override { return true; }
  std::string Name() const override { return "counting entry"; }

 private:
  Storage& _s;
};

// The won level's three values, as the game saves them.
const PreferenceValue kWin[] = {{"Level", 8}, {"CompleteLevelsCount", 8}, {"Coins", 135}};

void ExpectWin(engine::PreferenceStore& s) {
  EXPECT_EQ(s.GetInt("Level", -1), 8);
  EXPECT_EQ(s.GetInt("CompleteLevelsCount", -1), 8);
  EXPECT_EQ(s.GetInt("Coins", -1), 135);
}

// Opens a store of one kind over the test's folder or storage; the second opening of the
// persistent kinds sees what the first saved.
struct Kind {
  const char* name;
  std::function<std::unique_ptr<engine::PreferenceStore>(const fs::path&, Storage&)> open;
  bool persists;
};

}  // namespace

// Every store takes a batch whole: each value lands, a key named twice keeps its last value,
// untouched keys stay, an empty batch changes nothing, and a reopened store sees it all.
TEST_F(PreferenceBatchTest, EveryStoreSetsABatchWhole) {
  const Kind kinds[] = {
      {"memory",
       [](const fs::path&, Storage&) { return std::make_unique<engine::MemoryPreferenceStore>(); },
       false},
      {"sqlite",
       [](const fs::path& file, Storage&) {
         return std::make_unique<engine::SqlitePreferenceStore>(file);
       },
       true},
      {"snapshot",
       [](const fs::path&, Storage& storage) {
         return std::make_unique<engine::SnapshotPreferenceStore>(
             std::make_unique<CountingSlot>(storage));
       },
       true},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    fs::remove_all(dir);
    Storage storage;
    {
      auto s = kind.open(File(), storage);
      s->SetInt("Level", 7);
      s->SetInt("SoundEnabled", 0);
      s->SetInts(kWin);
      ExpectWin(*s);
      s->SetInts({});
      ExpectWin(*s);
      const PreferenceValue twice[] = {{"Coins", 1}, {"Coins", 150}};
      s->SetInts(twice);
      EXPECT_EQ(s->GetInt("Coins"), 150);
      EXPECT_EQ(s->GetInt("SoundEnabled", 1), 0) << "a key outside the batch is kept";
    }
    if (!kind.persists) continue;
    auto again = kind.open(File(), storage);
    EXPECT_EQ(again->GetInt("Level", -1), 8);
    EXPECT_EQ(again->GetInt("CompleteLevelsCount", -1), 8);
    EXPECT_EQ(again->GetInt("Coins", -1), 150);
    EXPECT_EQ(again->GetInt("SoundEnabled", 1), 0);
  }
}

// The page's storage takes a batch as one write, and a refused batch goes in whole later.
TEST(PreferenceBatchSnapshotTest, ABatchIsOneWriteOfTheStorage) {
  Storage storage;
  testing_support::LogCapture quiet;
  engine::SnapshotPreferenceStore s(std::make_unique<CountingSlot>(storage));
  s.SetInt("Level", 7);
  const int before = storage.writes;
  s.SetInts(kWin);
  EXPECT_EQ(storage.writes, before + 1);
  s.SetInts(kWin);
  EXPECT_EQ(storage.writes, before + 1) << "the same values again are not written";

  storage.writeFails = true;
  const PreferenceValue next[] = {{"Level", 9}, {"CompleteLevelsCount", 9}, {"Coins", 150}};
  s.SetInts(next);
  EXPECT_TRUE(s.Unsaved());
  {
    engine::SnapshotPreferenceStore reader(std::make_unique<CountingSlot>(storage));
    ExpectWin(reader);
  }
  storage.writeFails = false;
  EXPECT_TRUE(s.Retry());
  engine::SnapshotPreferenceStore reader(std::make_unique<CountingSlot>(storage));
  EXPECT_EQ(reader.GetInt("Level"), 9);
  EXPECT_EQ(reader.GetInt("CompleteLevelsCount"), 9);
  EXPECT_EQ(reader.GetInt("Coins"), 150);
}

// A batch the disk has no room for is rolled back: the game reads it from memory, and the
// batch lands whole once there is room.
TEST_F(PreferenceBatchTest, ABatchTheDiskRefusesLandsWholeLater) {
  {
    engine::SqlitePreferenceStore s(File());
    s.SetInts(kWin);
  }
  testing_support::LogCapture capture;
  {
    FaultyVfs vfs;
    engine::SqlitePreferenceStore s(File());
    ASSERT_FALSE(s.InMemoryFallback());
    vfs.Set(FaultyVfs::Fault::DiskFull);
    const PreferenceValue next[] = {{"Level", 9}, {"CompleteLevelsCount", 9}, {"Coins", 150}};
    s.SetInts(next);
    EXPECT_TRUE(s.InMemoryFallback());
    EXPECT_EQ(s.GetInt("Level"), 9);
    EXPECT_EQ(s.GetInt("Coins"), 150);
    ASSERT_FALSE(capture.lines.empty());
    EXPECT_NE(capture.lines[0].find("could not save Level"), std::string::npos) << capture.lines[0];
    vfs.Set(FaultyVfs::Fault::None);
    EXPECT_TRUE(s.Retry());
  }
  engine::SqlitePreferenceStore again(File());
  EXPECT_EQ(again.GetInt("Level"), 9);
  EXPECT_EQ(again.GetInt("CompleteLevelsCount"), 9);
  EXPECT_EQ(again.GetInt("Coins"), 150);
}
