#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Bitmap.h"
#include "tests/support/RunGame.h"

// The game run in a window on SDL's offscreen driver: --screenshot writes the last frame.

namespace {

int RunGame(const std::string& args, std::string& output) {
  auto run = testing_support::RunGame(
      args, std::filesystem::temp_directory_path() / "bottlelift-screenshot-test",
      "SDL_VIDEODRIVER=offscreen");
  output += run.output;
  return run.exitCode;
}

TEST(ScreenshotTest, WritesTheFrameAtTheWindowSize) {
  struct Case {
    const char* args;
    int width, height;
    bool checkScene;
  };
  const Case cases[] = {
      {"--scene RenderCheck --frames 2", 540, 960, true},
      {"--scene RenderCheck --window 300x420", 300, 420, true},
      {"--scene Empty --frames 1", 540, 960, false},
      {"--frames 1", 540, 960, false},  // the boot scene
  };
  auto dir = std::filesystem::temp_directory_path() / "bottlelift-screenshot-test";
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    auto png = dir / "shot.png";
    std::filesystem::remove(png);
    std::string out;
    ASSERT_EQ(RunGame(std::string(c.args) + " --screenshot " + png.string(), out), 0) << out;
    engine::Bitmap img;
    std::string error;
    ASSERT_TRUE(img.LoadPng(png, error)) << error;
    EXPECT_EQ(img.Width(), c.width);
    EXPECT_EQ(img.Height(), c.height);
    // The check scene's sky is at the top and its ground at the bottom: the picture was
    // flipped the right way up.
    if (c.checkScene) {
      auto top = img.At(img.Width() / 2, 0), bottom = img.At(img.Width() / 2, img.Height() - 1);
      EXPECT_GT(top.b, top.r) << "sky";
      EXPECT_GT(bottom.r, bottom.b) << "ground";
    }
  }
}

TEST(ScreenshotTest, BadRequestsSayWhat) {
  struct Case {
    const char* args;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"--headless --screenshot /tmp/x.png", 2, "--screenshot needs a window"},
      {"--screenshot /tmp/x.png --frames 0", 2, "at least one frame"},
      {"--window 10x10", 2, "WIDTHxHEIGHT"},
      {"--window big", 2, "got 'big'"},
      {"--frames 1 --screenshot /tmp/bottlelift-screenshot-blocker/x.png", 2,
       "/tmp/bottlelift-screenshot-blocker is not a folder"},
  };
  // A file where the folder would have to be: the PNG cannot be written.
  std::FILE* blocker = std::fopen("/tmp/bottlelift-screenshot-blocker", "w");
  ASSERT_NE(blocker, nullptr);
  std::fclose(blocker);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string out;
    EXPECT_EQ(RunGame(c.args, out), c.code) << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
  }
}

}  // namespace

// The frame-time report lists each frame and the median, and says when the first frame
// was shown.
TEST(ScreenshotTest, FrameTimesReportEachFrameAndTheMedian) {
  std::string out;
  ASSERT_EQ(RunGame("--scene RenderCheck --frames 4 --frame-times", out), 0) << out;
  for (const char* says : {"first frame shown ", "frame 0: ", "frame 3: ", "median ",
                           "over 3 frames after the first 1"})
    EXPECT_NE(out.find(says), std::string::npos) << says << " in\n" << out;
}
