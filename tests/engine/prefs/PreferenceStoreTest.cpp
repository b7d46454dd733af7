#include <gtest/gtest.h>

#include <fstream>

#include <sqlite3.h>

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("bottlelift-prefs-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

template <class Store>
void ExerciseStore(Store& s) {
  EXPECT_FALSE(s.HasKey("Coins"));
  EXPECT_EQ(s.GetInt("Coins", 5), 5);
  s.SetInt("Coins", -3);
  s.SetInt("Level", INT32_MAX);
  EXPECT_EQ(s.GetInt("Coins"), -3);
  EXPECT_EQ(s.GetInt("Level"), INT32_MAX);
  s.SetInt("Coins", 10);
  EXPECT_EQ(s.GetInt("Coins"), 10);
  s.DeleteKey("Coins");
  EXPECT_FALSE(s.HasKey("Coins"));
  EXPECT_TRUE(s.HasKey("Level"));
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("Level"));
}

TEST_F(PreferenceStoreTest, MemoryAndSqliteAgree) {
  engine::MemoryPreferenceStore memory;
  ExerciseStore(memory);
  engine::SqlitePreferenceStore sqlite(dir / "prefs.sqlite");
  EXPECT_FALSE(sqlite.InMemoryFallback());
  ExerciseStore(sqlite);
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopen) {
  {
    engine::SqlitePreferenceStore s(dir / "nested" / "prefs.sqlite");
    s.SetInt("Level", 12);
    s.SetInt("SoundEnabled", 0);
  }
  engine::SqlitePreferenceStore again(dir / "nested" / "prefs.sqlite");
  EXPECT_EQ(again.GetInt("Level"), 12);
  EXPECT_EQ(again.GetInt("SoundEnabled", 1), 0);
  again.DeleteAll();
  engine::SqlitePreferenceStore third(dir / "nested" / "prefs.sqlite");
  EXPECT_FALSE(third.HasKey("Level"));
}

TEST_F(PreferenceStoreTest, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
  const char* garbage[] = {"this is not a database at all, just text",
                           "SQLite format 3\0garbage after a real-looking header"};
  for (const char* content : garbage) {
    SCOPED_TRACE(content);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path file = dir / "prefs.sqlite";
    {
      std::ofstream out(file, std::ios::binary);
      std::string body(content);
      body.resize(8192, 'x');
      out << body;
    }
    testing_support::LogCapture capture;
    engine::SqlitePreferenceStore s(file);
    EXPECT_FALSE(s.InMemoryFallback());
    ASSERT_FALSE(s.MovedAside().empty());
    EXPECT_TRUE(fs::exists(s.MovedAside())) << "the broken file is kept, not deleted";
    EXPECT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].find("moved it to"), std::string::npos);
    s.SetInt("Coins", 4);
    EXPECT_EQ(s.GetInt("Coins"), 4);
  }
}

TEST_F(PreferenceStoreTest, WrongShapedTableCountsAsUnreadable) {
  fs::create_directories(dir);
  fs::path file = dir / "prefs.sqlite";
  {
    engine::SqlitePreferenceStore s(file);
    s.SetInt("A", 1);
  }
  // Someone else's database under our name.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "DROP TABLE prefs; CREATE TABLE prefs (x BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  testing_support::LogCapture capture;
  engine::SqlitePreferenceStore s(file);
  EXPECT_FALSE(s.MovedAside().empty());
  EXPECT_EQ(s.GetInt("A", -1), -1);
}

TEST_F(PreferenceStoreTest, DataDirFollowsOverrideThenXdg) {
  EXPECT_EQ(engine::SqlitePreferenceStore::DataDir("/tmp/x"), fs::path("/tmp/x"));
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(engine::SqlitePreferenceStore::DefaultPath(),
            fs::path("/data/home/bottlelift/prefs.sqlite"));
  unsetenv("XDG_DATA_HOME");
}

}  // namespace
