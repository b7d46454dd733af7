#include <gtest/gtest.h>

#include "tests/support/RunGame.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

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
      {"--headless --frames 5 --scene BoardSandbox --level Small", 0,
       "board: \"Levels/Small\" started with 5 bottles"},
      {"--headless --frames 1 --scene BoardSandbox --level Nope", 1, "content/Levels/Nope.json"},
      {"--headless --frames 1 --scene Empty --level Small", 1,
       "--level needs --scene BoardSandbox"},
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

// The authoring front end reads the shipped colours and kinds and says why it refuses.
TEST(CommandLineTest, AuthorLevelWritesATemplateOrSaysWhyNot) {
  auto dir = std::filesystem::temp_directory_path() / "bottlelift-author-test";
  std::filesystem::create_directories(dir);
  nlohmann::json pose = {{"position", {0, 8, -6}}};
  nlohmann::json level = {
      {"name", "One"},
      {"templates", {{"bottle", "B"}, {"tape", "T"}, {"cell", "C"}, {"track", "K"}}},
      {"camera", {{"initAp", pose}, {"ap", pose}, {"win", pose}}},
      {"tray", {{"cells", {{{"position", {0, 0, -2}}}}}}},
      {"platforms",
       {{{"layers",
          {{{"locations", {{0, 0}}},
            {"bottles", {{{"color", "Red"}, {"bottleType", "Tall"}}}}}}}}}},
      {"tapes", nlohmann::json::object()}};
  const auto good = dir / "good.json", out = dir / "out" / "One.json", bad = dir / "bad.json";
  std::ofstream(good) << level.dump();
  level["tapes"]["groups"] = {{{"size", 3}, {"color", "Red"}}};
  std::ofstream(bad) << level.dump();
  std::filesystem::remove(out);

  struct Case {
    std::string args;
    int exitCode;
    const char* mustSay;
  } cases[] = {
      {"--author-level " + good.string() + " " + out.string(), 0, "wrote"},
      {"--author-level " + bad.string() + " " + out.string(), 1,
       "colour \"Red\" has 3 tapes but its bottles need 4"},
      {"--author-level " + (dir / "none.json").string() + " " + out.string(), 1,
       "none.json: missing file"},
      {"--author-level " + good.string(), 2, "needs an output file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    testing_support::GameRun r = RunGame(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    EXPECT_NE(r.output.find(c.mustSay), std::string::npos) << r.output;
  }
  std::ifstream written(out);
  auto templ = nlohmann::json::parse(written, nullptr, false);
  ASSERT_FALSE(templ.is_discarded());
  EXPECT_EQ(templ["fields"]["root"]["name"], "One");
}

}  // namespace
