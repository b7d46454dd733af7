#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <regex>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "tests/e2e/ShippedRewards.h"
#include "tests/support/RunGame.h"

namespace fs = std::filesystem;

namespace {

using testing_support::GameRun;

// The real game, playing by itself, on a data folder.
GameRun Play(const std::string& args, const fs::path& dataDir) {
  return testing_support::RunGame("--headless --autoplay --seed 1 " + args, dataDir);
}

// "autoplay: frame F what" lines of a run, in order.
struct Marker {
  long frame;
  std::string what;
};
std::vector<Marker> Markers(const std::string& output) {
  std::vector<Marker> m;
  static const std::regex line(R"(autoplay: frame (\d+) (.+))");
  for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
    m.push_back({std::stol((*it)[1]), (*it)[2]});
  }
  return m;
}
long FrameOf(const std::vector<Marker>& m, const std::string& what, int occurrence = 1) {
  for (const Marker& k : m) {
    if (k.what == what && --occurrence == 0) return k.frame;
  }
  return -1;
}

struct Saved {
  int level, completed, coins;
  bool operator==(const Saved&) const = default;
};
Saved Read(const fs::path& dir) {
  engine::SqlitePreferenceStore store(dir / "prefs.sqlite");
  return {store.GetInt("Level"), store.GetInt("CompleteLevelsCount"), store.GetInt("Coins")};
}

fs::path FreshDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / "bottlelift-kill-test" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace

// The game is killed outright mid-level, on the win screen and under the cover; started
// again on the same data folder it resumes at the right level with the right coins, and
// the database is never moved aside.
TEST(GameKillTest, AKilledGameResumesWhereItStopped) {
  const GameRun probe = Play("--frames 4200", FreshDir("probe"));
  ASSERT_EQ(probe.exitCode, 0) << probe.output;
  const auto m = Markers(probe.output);
  const long medium = FrameOf(m, "level Medium");
  const long mediumWon = FrameOf(m, "ui Finish", 4);
  ASSERT_GT(medium, 0) << probe.output;
  ASSERT_GT(mediumWon, medium) << probe.output;

  struct Case {
    const char* what;
    long frame;
    Saved saved;
    const char* resumesAt;
  } cases[] = {
      {"in the first lesson", FrameOf(m, "level Tutorial Tap") + 60, {0, 0, 0}, "Tutorial Tap"},
      {"as the first lesson's win screen shows",
       FrameOf(m, "ui Finish"),
       {1, 1, e2e_testing::ShippedRewardsFor(1)},
       "Small"},
      {"in a later tutorial",
       FrameOf(m, "level Small") + 60,
       {1, 1, e2e_testing::ShippedRewardsFor(1)},
       "Small"},
      {"in the booster lesson",
       FrameOf(m, "level Tutorial Magnet") + 60,
       {2, 2, e2e_testing::ShippedRewardsFor(2)},
       "Tutorial Magnet"},
      {"under the cover after continue",
       FrameOf(m, "ui LoadingScreen", 4) + 5,
       {3, 3, e2e_testing::ShippedRewardsFor(3)},
       "Medium"},
      {"mid-level", medium + 120, {3, 3, e2e_testing::ShippedRewardsFor(3)}, "Medium"},
      {"on the next win screen",
       mediumWon + 5,
       {4, 4, e2e_testing::ShippedRewardsFor(4)},
       "Locked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(c.frame, 5);
    const fs::path dir = FreshDir(std::to_string(c.frame));
    const GameRun killed = Play("--kill-at-frame " + std::to_string(c.frame), dir);
    EXPECT_TRUE(killed.killed) << killed.output;
    const Saved s = Read(dir);
    EXPECT_EQ(s.level, c.saved.level);
    EXPECT_EQ(s.completed, c.saved.completed);
    EXPECT_EQ(s.coins, c.saved.coins);
    const GameRun again = Play("--frames 400", dir);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const auto resumed = Markers(again.output);
    const auto level = std::find_if(resumed.begin(), resumed.end(),
                                    [](const Marker& k) { return k.what.rfind("level ", 0) == 0; });
    ASSERT_NE(level, resumed.end()) << again.output;
    EXPECT_EQ(level->what, std::string("level ") + c.resumesAt);
    for (const auto& entry : fs::directory_iterator(dir)) {
      EXPECT_EQ(entry.path().filename().string().rfind("prefs.sqlite", 0), 0u)
          << "nothing moved aside: " << entry.path();
    }
  }
}

// Killed at any frame, the saved values are those of the levels won so far: a win is
// stored once its end screen is scheduled (half a second before it shows), and the three
// values always agree.
TEST(GameKillTest, KilledAtAnyFrameTheSavedValuesAgreeWithTheWins) {
  const GameRun probe = Play("--frames 2400", FreshDir("sweep-probe"));
  ASSERT_EQ(probe.exitCode, 0) << probe.output;
  const auto m = Markers(probe.output);
  auto winsShownBy = [&](long frame) {
    return static_cast<int>(std::count_if(m.begin(), m.end(), [&](const Marker& k) {
      return k.what == "ui Finish" && k.frame <= frame;
    }));
  };
  for (long frame = 40; frame < 2400; frame += 173) {
    SCOPED_TRACE("killed after frame " + std::to_string(frame));
    const fs::path dir = FreshDir("sweep-" + std::to_string(frame));
    ASSERT_TRUE(Play("--kill-at-frame " + std::to_string(frame), dir).killed);
    const Saved s = Read(dir);
    EXPECT_GE(s.level, winsShownBy(frame));
    EXPECT_LE(s.level, winsShownBy(frame + 31));
    EXPECT_EQ(s.completed, s.level);
    EXPECT_EQ(s.coins, e2e_testing::ShippedRewardsFor(s.level));
  }
}

// Killed at every frame from well before the first win is saved until its screen shows,
// the saved level, count and coins are one whole state: all three as before the win, or
// all three as after it, never the level without the count or the coins. Both states turn
// up, so the frames straddle the save.
TEST(GameKillTest, KilledAtEveryFrameAroundAWinTheSaveIsWhole) {
  const GameRun probe = Play("--frames 900", FreshDir("win-probe"));
  ASSERT_EQ(probe.exitCode, 0) << probe.output;
  const long shown = FrameOf(Markers(probe.output), "ui Finish");
  ASSERT_GT(shown, 60) << probe.output;
  const Saved before{0, 0, 0}, after{1, 1, e2e_testing::ShippedRewardsFor(1)};

  // A few games at a time: each is its own process on its own folder.
  constexpr int kTogether = 6;
  const long first = shown - 50, last = shown + 5;
  int wholeBefore = 0, wholeAfter = 0;
  for (long start = first; start <= last; start += kTogether) {
    std::vector<std::future<std::pair<GameRun, Saved>>> runs;
    for (long frame = start; frame < start + kTogether && frame <= last; ++frame) {
      runs.push_back(std::async(std::launch::async, [frame] {
        const fs::path dir = FreshDir("win-" + std::to_string(frame));
        GameRun run = Play("--kill-at-frame " + std::to_string(frame), dir);
        return std::make_pair(std::move(run), Read(dir));
      }));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
      const long frame = start + static_cast<long>(i);
      SCOPED_TRACE("killed after frame " + std::to_string(frame) + " (win screen at " +
                   std::to_string(shown) + ")");
      auto [run, s] = runs[i].get();
      EXPECT_TRUE(run.killed) << run.output;
      EXPECT_TRUE(s == before || s == after)
          << "saved level " << s.level << ", completed " << s.completed << ", coins " << s.coins;
      wholeBefore += s == before;
      wholeAfter += s == after;
    }
  }
  EXPECT_GT(wholeBefore, 0) << "no kill came before the win was saved";
  EXPECT_GT(wholeAfter, 0) << "no kill came after the win was saved";
}

// A win's writes all come in one frame, where no frame kill can fall between them: killed
// right after each write to saved values in turn (the first four wins, a lesson's free
// booster and its use), the level, count and coins still agree with each other.
TEST(GameKillTest, KilledRightAfterAnyWriteTheSaveIsWhole) {
  constexpr int kWrites = 6, kTogether = 6;
  int pastAWin = 0;
  for (int start = 1; start <= kWrites; start += kTogether) {
    std::vector<std::future<std::pair<GameRun, Saved>>> runs;
    for (int n = start; n < start + kTogether && n <= kWrites; ++n) {
      runs.push_back(std::async(std::launch::async, [n] {
        const fs::path dir = FreshDir("write-" + std::to_string(n));
        GameRun run = Play("--frames 4200 --kill-at-write " + std::to_string(n), dir);
        return std::make_pair(std::move(run), Read(dir));
      }));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE("killed after write " + std::to_string(start + static_cast<int>(i)));
      auto [run, s] = runs[i].get();
      EXPECT_TRUE(run.killed) << "fewer writes than that in 4200 frames\n" << run.output;
      EXPECT_EQ(s.completed, s.level);
      EXPECT_EQ(s.coins, e2e_testing::ShippedRewardsFor(s.level));
      pastAWin += s.level >= 1;
    }
  }
  EXPECT_GT(pastAWin, 0) << "no kill came after the first win";
}
