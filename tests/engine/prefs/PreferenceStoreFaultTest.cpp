#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <sqlite3.h>

#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/FaultyVfs.h"
#include "tests/engine/prefs/PrefsDir.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

using PreferenceStoreFaultTest = prefs_testing::PrefsDirTest;
using prefs_testing::FaultyVfs;

void SaveProgress(const fs::path& file) {
  engine::SqlitePreferenceStore s(file);
  ASSERT_FALSE(s.InMemoryFallback());
  s.SetInt("Level", 7);
  s.SetInt("Coins", 120);
}

// The disk fills up before the game starts: the saved progress stays where it is, the game
// plays on from memory, and what it set meanwhile lands once there is room again.
TEST_F(PreferenceStoreFaultTest, FullDiskAtStartKeepsTheFileAndCatchesUpLater) {
  SaveProgress(File());
  FaultyVfs vfs;
  vfs.Set(FaultyVfs::Fault::DiskFull);
  testing_support::LogCapture capture;
  {
    engine::SqlitePreferenceStore s(File());
    EXPECT_TRUE(s.InMemoryFallback());
    EXPECT_TRUE(s.MovedAside().empty());
    EXPECT_EQ(s.GetInt("Level"), 7) << "the saved values are still read";
    s.SetInt("Coins", 95);
    s.SetInt("Level", 8);
    s.DeleteKey("Level");
    s.SetInt("Booster1Uses", 2);
    EXPECT_EQ(s.GetInt("Coins"), 95);
    EXPECT_FALSE(s.HasKey("Level"));
    EXPECT_FALSE(s.Retry()) << "still full";
    ASSERT_EQ(capture.lines.size(), 1u) << "said once, however often it is tried";
    EXPECT_NE(capture.lines[0].find("left as it is"), std::string::npos) << capture.lines[0];
    EXPECT_EQ(capture.lines[0].find("moved"), std::string::npos) << capture.lines[0];

    vfs.Set(FaultyVfs::Fault::None);
    EXPECT_TRUE(s.Retry());
    EXPECT_FALSE(s.InMemoryFallback());
    EXPECT_EQ(s.GetInt("Coins"), 95);
  }
  EXPECT_TRUE(Broken().empty());
  engine::SqlitePreferenceStore again(File());
  EXPECT_EQ(again.GetInt("Coins"), 95);
  EXPECT_FALSE(again.HasKey("Level"));
  EXPECT_EQ(again.GetInt("Booster1Uses"), 2);
}

// The disk fills up during play: the failed write is kept, and so is everything saved before.
TEST_F(PreferenceStoreFaultTest, FullDiskDuringPlayKeepsTheWriteForLater) {
  SaveProgress(File());
  FaultyVfs vfs;
  testing_support::LogCapture capture;
  {
    engine::SqlitePreferenceStore s(File());
    ASSERT_FALSE(s.InMemoryFallback());
    vfs.Set(FaultyVfs::Fault::DiskFull);
    s.SetInt("Level", 9);
    EXPECT_TRUE(s.InMemoryFallback());
    EXPECT_EQ(s.GetInt("Level"), 9);
    EXPECT_EQ(s.GetInt("Coins"), 120);
    s.DeleteAll();
    s.SetInt("Coins", 1);
    EXPECT_EQ(capture.lines.size(), 1u);
    vfs.Set(FaultyVfs::Fault::None);
    // Not retried by hand: the store tries once more as it closes.
  }
  EXPECT_TRUE(Broken().empty());
  engine::SqlitePreferenceStore again(File());
  EXPECT_EQ(again.GetInt("Coins"), 1);
  EXPECT_FALSE(again.HasKey("Level"));
}

// Another game holding the write lock for a moment: the write waits for it instead of
// failing, and nothing falls back to memory.
TEST_F(PreferenceStoreFaultTest, AWriteWaitsForAnotherProcessesLock) {
  SaveProgress(File());
  engine::SqlitePreferenceStore s(File());
  ASSERT_FALSE(s.InMemoryFallback());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  const auto start = std::chrono::steady_clock::now();
  s.SetInt("Coins", 5);
  const auto waited = std::chrono::steady_clock::now() - start;
  release.join();
  sqlite3_close(other);
  EXPECT_GE(waited, std::chrono::milliseconds(250)) << "the lock was not in the way";
  EXPECT_FALSE(s.InMemoryFallback());
  engine::SqlitePreferenceStore again(File());
  EXPECT_EQ(again.GetInt("Coins"), 5);
}

// Runs `body` in a child process as an unprivileged user (when the tests run as root, who
// may write anywhere), so folder and file permissions bite as they would for a player.
std::string AsUnprivilegedUser(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
      _exit(2);
    }
    std::string out = body();
    if (write(fds[1], out.data(), out.size()) < 0) _exit(3);
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  return out;
}

// What a store made of the file: its state, the first saved value, and its log.
std::string OpenAndDescribe(const fs::path& file) {
  testing_support::LogCapture capture;
  std::ostringstream out;
  {
    engine::SqlitePreferenceStore s(file);
    out << "fallback=" << s.InMemoryFallback() << " moved=" << !s.MovedAside().empty()
        << " level=" << s.GetInt("Level", -1);
    s.SetInt("Level", 11);
    out << " after=" << s.GetInt("Level", -1);
  }
  out << " lines=" << capture.lines.size();
  for (const auto& l : capture.lines) out << "\n" << l;
  return out.str();
}

// Folders and files the player may not write: the file is kept as it is, the log says so
// (and never claims a move that did not happen), and play goes on from memory.
TEST_F(PreferenceStoreFaultTest, UnwritablePlacesKeepTheFileAndSayWhatHappened) {
  struct Case {
    const char* name;
    bool damaged;  // the file is garbage, so the store would like it out of the way
    mode_t dirMode, fileMode;
    const char* expect;  // state line
    const char* logSays;
  } cases[] = {
      {"read-only folder", false, 0555, 0644, "fallback=1 moved=0 level=7 after=11 lines=1",
       "left as it is"},
      {"read-only folder, damaged file", true, 0555, 0666,
       "fallback=1 moved=0 level=-1 after=11 lines=1", "could not be moved aside"},
      {"unreadable file", false, 0755, 0000, "fallback=1 moved=0 level=-1 after=11 lines=1",
       "left as it is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    SaveProgress(File());
    if (c.damaged)
      std::ofstream(File(), std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    std::ifstream in(File(), std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), {});
    chmod(File().c_str(), c.fileMode);
    chmod(dir.c_str(), c.dirMode);
    const std::string seen = AsUnprivilegedUser([&] { return OpenAndDescribe(File()); });
    chmod(dir.c_str(), 0755);
    chmod(File().c_str(), 0644);
    EXPECT_EQ(seen.substr(0, seen.find('\n')), c.expect) << seen;
    EXPECT_NE(seen.find(c.logSays), std::string::npos) << seen;
    EXPECT_EQ(seen.find("moved it to"), std::string::npos) << seen;
    EXPECT_TRUE(Broken().empty());
    std::ifstream after(File(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), before)
        << "the file is untouched";
  }
}

}  // namespace
