#include <gtest/gtest.h>

#include <fstream>

#include <sqlite3.h>

#include "engine/prefs/FileLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/PrefsDir.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

using PreferenceStoreTest = prefs_testing::PrefsDirTest;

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

// Runs SQL on the file with a connection of its own, as another program would.
void RawSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, MemoryAndSqliteAgree) {
  engine::MemoryPreferenceStore memory;
  ExerciseStore(memory);
  engine::SqlitePreferenceStore sqlite(File());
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
    {
      std::ofstream out(File(), std::ios::binary);
      std::string body(content);
      body.resize(8192, 'x');
      out << body;
    }
    testing_support::LogCapture capture;
    engine::SqlitePreferenceStore s(File());
    EXPECT_FALSE(s.InMemoryFallback());
    ASSERT_FALSE(s.MovedAside().empty());
    EXPECT_TRUE(fs::exists(s.MovedAside())) << "the broken file is kept, not deleted";
    EXPECT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].find("moved it to"), std::string::npos);
    s.SetInt("Coins", 4);
    EXPECT_EQ(s.GetInt("Coins"), 4);
  }
}

// A broken file that another game process has open stays where it is (that process may
// be writing it); once it is let go, the next try moves it aside and keeps what was set.
TEST_F(PreferenceStoreTest, ABrokenFileInUseElsewhereIsNotMoved) {
  std::ofstream(File(), std::ios::binary) << std::string(4096, 'x');
  auto otherGame = std::make_unique<engine::FileLock>(fs::path(File()).concat(".lock"));
  ASSERT_TRUE(otherGame->LockShared());
  testing_support::LogCapture capture;
  engine::SqlitePreferenceStore s(File());
  EXPECT_TRUE(s.InMemoryFallback());
  EXPECT_TRUE(s.MovedAside().empty());
  EXPECT_TRUE(Broken().empty());
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_NE(capture.lines[0].find("another game process"), std::string::npos) << capture.lines[0];
  s.SetInt("Coins", 8);
  EXPECT_FALSE(s.Retry()) << "still held";

  otherGame.reset();
  EXPECT_TRUE(s.Retry());
  EXPECT_FALSE(s.MovedAside().empty());
  EXPECT_EQ(Broken().size(), 1u);
  engine::SqlitePreferenceStore again(File());
  EXPECT_EQ(again.GetInt("Coins"), 8);
}

// A file that is a sound database but whose table is not ours would swallow or mangle
// writes; it goes aside like a broken one and the fresh store keeps what it is given.
TEST_F(PreferenceStoreTest, WrongShapedTableCountsAsUnreadable) {
  const char* shapes[] = {
      "CREATE TABLE prefs (x BLOB)",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER)",
      "CREATE TABLE prefs (key TEXT NOT NULL, value INTEGER NOT NULL)",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, extra INT)",
      "CREATE TABLE other (key TEXT, value INTEGER); CREATE VIEW prefs AS SELECT * FROM other",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
      "CREATE TRIGGER eat AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END",
  };
  for (const char* shape : shapes) {
    SCOPED_TRACE(shape);
    fs::remove_all(dir);
    fs::create_directories(dir);
    RawSql(File(), shape);
    testing_support::LogCapture capture;
    {
      engine::SqlitePreferenceStore s(File());
      EXPECT_FALSE(s.MovedAside().empty());
      EXPECT_FALSE(s.InMemoryFallback());
      EXPECT_EQ(s.GetInt("A", -1), -1);
      s.SetInt("A", 3);
    }
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].find("prefs table is not"), std::string::npos) << capture.lines[0];
    engine::SqlitePreferenceStore again(File());
    EXPECT_TRUE(again.MovedAside().empty());
    EXPECT_EQ(again.GetInt("A", -1), 3);
  }
}

// Values written by something else are read within range or not at all, never as whatever
// the bits happen to make.
TEST_F(PreferenceStoreTest, OddStoredValuesAreClampedOrReadAsUnset) {
  { engine::SqlitePreferenceStore create(File()); }
  struct Case {
    const char* key;
    const char* literal;
    bool readable;
    int32_t expected;  // with -7 as the default
  } cases[] = {
      {"Big", "9999999999", true, INT32_MAX},
      {"Small", "-9999999999", true, INT32_MIN},
      {"Edge", "2147483647", true, INT32_MAX},
      {"Number", "'12'", true, 12},  // the column's affinity stores it as an integer
      {"Text", "'lots'", false, -7},
      {"Real", "2.5", false, -7},
      {"Blob", "x'0102'", false, -7},
  };
  for (const auto& c : cases) {
    RawSql(File(), std::string("INSERT INTO prefs VALUES ('") + c.key + "', " + c.literal + ")");
  }
  testing_support::LogCapture capture;
  engine::SqlitePreferenceStore s(File());
  ASSERT_FALSE(s.InMemoryFallback());
  EXPECT_TRUE(s.MovedAside().empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(s.HasKey(c.key), c.readable);
    EXPECT_EQ(s.GetInt(c.key, -7), c.expected);
    EXPECT_EQ(s.GetInt(c.key, -7), c.expected);
  }
  // Each odd key is reported once, however often it is read.
  EXPECT_EQ(capture.lines.size(), 3u);
  s.SetInt("Text", 5);
  EXPECT_EQ(s.GetInt("Text", -7), 5);
}

TEST_F(PreferenceStoreTest, DataDirFollowsOverrideThenXdg) {
  EXPECT_EQ(engine::SqlitePreferenceStore::DataDir("/tmp/x"), fs::path("/tmp/x"));
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(engine::SqlitePreferenceStore::DefaultPath(),
            fs::path("/data/home/bottlelift/prefs.sqlite"));
  unsetenv("XDG_DATA_HOME");
}

}  // namespace
