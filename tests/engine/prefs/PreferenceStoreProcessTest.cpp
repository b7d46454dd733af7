#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/PrefsDir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using PreferenceStoreProcessTest = prefs_testing::PrefsDirTest;

// The writer helper as a child process whose "done" lines come back through a pipe.
class Writer {
 public:
  // The child waits for Go() before it opens the store.
  // A batch writer saves TAG-a, TAG-b and TAG-c together each time.
  Writer(const fs::path& file, const std::string& tag, int count, bool batch = false) {
    int fds[2], go[2];
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(pipe(go), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, go[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, go[1]);
    const std::string countText = std::to_string(count);
    std::string args[] = {BOTTLELIFT_PREFS_WRITER, file.string(), tag, countText, "batch"};
    char* argv[] = {args[0].data(),
                    args[1].data(),
                    args[2].data(),
                    args[3].data(),
                    batch ? args[4].data() : nullptr,
                    nullptr};
    EXPECT_EQ(posix_spawn(&_pid, argv[0], &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    close(go[0]);
    _out = fds[0];
    _go = go[1];
  }
  ~Writer() {
    if (_pid > 0) Wait();
  }

  void Go() {
    if (_go >= 0) close(_go);
    _go = -1;
  }
  void Kill() { kill(_pid, SIGKILL); }
  const std::string& Text() const { return _text; }
  // Waits for the end and returns the raw status; the output is read to the end first.
  int Wait() {
    Go();
    char buf[4096];
    for (ssize_t n; (n = read(_out, buf, sizeof buf)) > 0;)
      _text.append(buf, static_cast<size_t>(n));
    close(_out);
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
    return status;
  }
  // Key to value of every write the child reported done, the last one per key; `last`
  // is the index of the last one.
  std::map<std::string, int> Done(long* last = nullptr) const {
    std::map<std::string, int> done;
    std::istringstream in(_text);
    std::string word, key;
    long value = -1;
    // A line cut short by the kill has no newline and is not counted.
    for (std::string line; std::getline(in, line) && !in.eof();) {
      std::istringstream l(line);
      if (l >> word >> key >> value && word == "done") done[key] = static_cast<int>(value);
    }
    if (last) *last = value;
    return done;
  }

 private:
  pid_t _pid = -1;
  int _out = -1;
  int _go = -1;
  std::string _text;
};

int Rounds(const char* variable, int fallback) {
  const char* text = std::getenv(variable);
  return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// Killed at any moment (while creating the file, opening it, or between and inside writes),
// the writer loses no write it reported done, and the file is never taken for broken.
// BOTTLELIFT_KILL_ROUNDS=500 runs more rounds.
TEST_F(PreferenceStoreProcessTest, KilledWriterLosesNoWriteItReportedDone) {
  const int rounds = Rounds("BOTTLELIFT_KILL_ROUNDS", 30);
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> delayMs(0, 60);
  std::map<std::string, int> expected;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    if (round % 10 == 0) {
      fs::remove_all(dir);
      expected.clear();
    }
    Writer writer(File(), "k", 0);
    writer.Go();
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    writer.Kill();
    const int status = writer.Wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
    long last = -1;
    for (const auto& [key, value] : writer.Done(&last)) expected[key] = value;
    // The write after the last reported one may have landed before the kill.
    const std::string inFlight = "k-" + std::to_string((last + 1) % 50);

    engine::SqlitePreferenceStore store(File());
    ASSERT_FALSE(store.InMemoryFallback());
    ASSERT_TRUE(store.MovedAside().empty());
    if (store.HasKey(inFlight) && store.GetInt(inFlight) == last + 1) {
      expected[inFlight] = static_cast<int>(last + 1);
    }
    for (const auto& [key, value] : expected) {
      ASSERT_EQ(store.GetInt(key, -1), value) << key << " after " << writer.Text();
    }
    ASSERT_TRUE(Broken().empty());
  }
}

// Killed at any moment, a writer of batches leaves each batch whole: the three values it
// saves together are always equal, and never older than the last batch reported done.
// BOTTLELIFT_KILL_ROUNDS=500 runs more rounds.
TEST_F(PreferenceStoreProcessTest, KilledBatchWriterLeavesEveryBatchWhole) {
  const int rounds = Rounds("BOTTLELIFT_KILL_ROUNDS", 30);
  std::mt19937 random(20270104);
  std::uniform_int_distribution<int> delayMs(0, 60);
  int landed = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove_all(dir);
    Writer writer(File(), "w", 0, true);
    writer.Go();
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    writer.Kill();
    const int status = writer.Wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
    long last = -1;
    writer.Done(&last);

    engine::SqlitePreferenceStore store(File());
    ASSERT_FALSE(store.InMemoryFallback());
    ASSERT_TRUE(store.MovedAside().empty());
    const int a = store.GetInt("w-a", -1);
    EXPECT_EQ(store.GetInt("w-b", -1), a);
    EXPECT_EQ(store.GetInt("w-c", -1), a);
    // The batch after the last reported one may have landed before the kill.
    EXPECT_TRUE(a == last || a == last + 1) << "saved " << a << ", last done " << last;
    if (a > 0) ++landed;
  }
  EXPECT_GT(landed, 0) << "no kill came after a batch had landed";
}

// Several games started at once on a folder that does not exist yet: each waits for the
// others' locks, no one moves the live file aside, and every reported write is there.
TEST_F(PreferenceStoreProcessTest, GamesStartingTogetherOnANewFolderLoseNothing) {
  const int rounds = Rounds("BOTTLELIFT_START_ROUNDS", 30);
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove_all(dir);
    const fs::path file = dir / "new" / "prefs.sqlite";
    std::vector<std::unique_ptr<Writer>> writers;
    for (int p = 0; p < 4; ++p) {
      writers.push_back(std::make_unique<Writer>(file, "p" + std::to_string(p), 8));
    }
    for (auto& w : writers) w->Go();  // all at once
    std::map<std::string, int> expected;
    for (auto& w : writers) {
      const int status = w->Wait();
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "a writer moved the file aside or fell back to memory: " << status;
      auto done = w->Done();
      EXPECT_EQ(done.size(), 8u);
      expected.insert(done.begin(), done.end());
    }
    engine::SqlitePreferenceStore store(file);
    ASSERT_TRUE(store.MovedAside().empty());
    for (const auto& [key, value] : expected) ASSERT_EQ(store.GetInt(key, -1), value) << key;
    for (const auto& e : fs::directory_iterator(file.parent_path())) {
      ASSERT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
    }
  }
}

}  // namespace
