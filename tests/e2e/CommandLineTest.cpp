#include <gtest/gtest.h>

#include "tests/support/RunGame.h"

#include <filesystem>
#include <string>

namespace {

testing_support::GameRun RunGame(const std::string& args) {
  return testing_support::RunGame(args,
                                  std::filesystem::temp_directory_path() / "bottlelift-cli-test");
}

TEST(CommandLineTest, OptionsAndExitCodes) {
  struct Case {
    const char* args;
    int exitCode;
    const char* mustSay;
  };
  const Case cases[] = {
      {"--version", 0, "bottlelift 0."},
      {"--help", 0, "--headless"},
      {"--headless --frames 10", 0, ""},
      {"--headless --frames 3 --scene Empty", 0, ""},
      {"--headless --frames 3 --scene RenderCheck", 0, ""},
      {"--headless --frames 1 --scene NoSuchScene", 1, "content/Scenes/NoSuchScene.json"},
      {"--check-content", 0, "0 content fault(s)"},
      {"--check-content --content /nonexistent-folder", 1, "content folder not found"},
      {"--bogus", 2, "unknown option '--bogus'"},
      {"--frames", 2, "option --frames needs a number of frames"},
      {"--headless --frames ten", 2, "expects a whole number"},
      {"--headless --frames -1", 2, "expects a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    testing_support::GameRun r = RunGame(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    EXPECT_NE(r.output.find(c.mustSay), std::string::npos) << r.output;
  }
}

}  // namespace
