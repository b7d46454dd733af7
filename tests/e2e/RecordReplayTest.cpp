#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/AssetStore.h"
#include "tests/support/RunGame.h"
#include "tools/SolveRun.h"

namespace {

// The name of the shipped game's level at a place in its order.
std::string ShippedLevel(size_t place) {
  engine::AssetStore assets(engine::AssetStore::DefaultRoot());
  const auto order = tools::SolveRun::ShippedOrder(assets);
  return place < order.size() ? std::filesystem::path(order[place]).filename().string() : "";
}

std::filesystem::path Scratch(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("bottlelift-replay-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string EndState(const std::string& output) {
  const auto at = output.rfind("end state: ");
  return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

// An unattended player's run, stopped in the middle of its third level, is recorded; the
// recording played back on a fresh data folder ends the same.
TEST(RecordReplayTest, ARecordedPlayReplaysToTheSameEndState) {
  const auto dir = Scratch("run");
  const auto file = (dir / "run.json").string();
  const auto recorded =
      testing_support::RunGame("--headless --autoplay --frames 2000 --record " + file, dir / "a");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const std::string end = EndState(recorded.output);
  ASSERT_NE(end.find("level " + ShippedLevel(2) + " playing"), std::string::npos)
      << recorded.output;

  const auto headless = testing_support::RunGame("--headless --replay " + file, dir / "b");
  EXPECT_EQ(headless.exitCode, 0) << headless.output;
  EXPECT_EQ(EndState(headless.output), end);

  // Without its input the same start ends elsewhere: the events are what carries the play.
  std::ofstream(dir / "bare.json")
      << R"({"seed": 1, "scene": "", "level": "", "screen": [540, 960, 1], "steps": [0.016], "events": []})";
  const auto bare =
      testing_support::RunGame("--headless --replay " + (dir / "bare.json").string(), dir / "d");
  EXPECT_EQ(bare.exitCode, 0) << bare.output;
  EXPECT_NE(EndState(bare.output), end);

  std::ofstream(dir / "bad.json") << R"({"seed": 1, "screen": [540, 960, 1], "steps": [0.016],
      "events": [{"frame": 4, "kind": "down", "position": [1, 2]}]})";
  const auto bad =
      testing_support::RunGame("--headless --replay " + (dir / "bad.json").string(), dir / "e");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(
      bad.output.find("bad.json: /events/0/frame: expected a whole number from 0 to 0, got 4"),
      std::string::npos)
      << bad.output;
  std::filesystem::remove_all(dir);
}

// The same in the window (drawn offscreen), over a shorter run: the tutorial level with
// its first tapes tied.
TEST(RecordReplayTest, AHeadlessRecordingReplaysInTheWindow) {
  const auto dir = Scratch("window");
  const auto file = (dir / "run.json").string();
  const auto recorded =
      testing_support::RunGame("--headless --autoplay --frames 360 --record " + file, dir / "a");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const std::string end = EndState(recorded.output);
  ASSERT_NE(end.find("level " + ShippedLevel(0) + " playing"), std::string::npos)
      << recorded.output;
  // The first lesson's board starts with nine tapes.
  ASSERT_EQ(end.find("tapes left 9,"), std::string::npos) << "some tapes are tied by then";
  const auto window = testing_support::RunGame("--replay " + file, dir / "b",
                                               "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(window.exitCode, 0) << window.output;
  EXPECT_EQ(EndState(window.output), end);
  std::filesystem::remove_all(dir);
}

}  // namespace
