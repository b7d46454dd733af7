#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"

// Every file the game and its tools write, as a shell user meets them: a write that fails
// fails the run and says where and why, and an older file at that path stays as it was.

namespace {

namespace fs = std::filesystem;

const std::string kLevels = BOTTLELIFT_SOURCE_LEVELS;

fs::path Scratch(const std::string& name) {
  auto dir =
      fs::temp_directory_path() / ("bottlelift-output-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each file of a folder with its bytes, in name order.
std::vector<std::string> FolderContents(const fs::path& dir) {
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir))
    files.push_back(e.path().filename().string() + "=" + Contents(e.path()));
  std::sort(files.begin(), files.end());
  return files;
}

size_t FileCount(const fs::path& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

const char* const kGenerateParams = R"({"name": "Made", "seed": 3, "colors": ["Red", "Blue"],
    "bottleKinds": ["Regular"], "platforms": [{"layers": [{"shape": "grid", "columns": 3}]}],
    "cells": 4})";

// Each output option with its run; OUT stands for the output's path.
struct Output {
  const char* option;
  std::string args;
  std::string environment;
};

std::vector<Output> Outputs(const fs::path& dir) {
  return {
      {"--record", "--headless --scene Empty --frames 600 --record OUT", ""},
      {"--record-audio", "--headless --scene Empty --frames 60 --record-audio OUT", ""},
      {"--screenshot", "--scene RenderCheck --frames 1 --screenshot OUT",
       "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"},
      {"--preview", "--preview " + kLevels + "/Locked.json OUT", "SDL_AUDIODRIVER=dummy"},
      {"--author-level", "--author-level " + kLevels + "/Small.json OUT", ""},
      {"--generate", "--generate " + (dir / "params.json").string() + " OUT", ""},
      // The shipped levels are found from the source folder.
      {"--report", "--solve-all --report OUT",
       "cd '" + fs::path(kLevels).parent_path().string() + "';"},
  };
}

std::string WithOut(std::string args, const fs::path& out) {
  return args.replace(args.find("OUT"), 3, out.string());
}

// Past a file-size limit (a full disk looks the same to the writer) every output fails
// with its path and the reason, and the run with it; the older file survives whole.
TEST(OutputFilesTest, AWriteThatFailsFailsTheRun) {
  const fs::path dir = Scratch("limit");
  std::ofstream(dir / "params.json") << kGenerateParams;
  // Saved progress is made first, so the limit meets only the output.
  ASSERT_EQ(testing_support::RunGame("--headless --scene Empty --frames 1", dir / "data").exitCode,
            0);
  for (const Output& o : Outputs(dir)) {
    SCOPED_TRACE(o.option);
    const fs::path folder = dir / "out";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path out = folder / "result";
    std::ofstream(out) << "older";
    // 1 KB in the shell's 512-byte blocks; each output here is larger.
    const auto run = testing_support::RunGame(WithOut(o.args, out), dir / "data",
                                              "ulimit -f 2; " + o.environment);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(out.string() + ": cannot be written: File too large"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("recorded "), std::string::npos) << run.output;
    EXPECT_EQ(Contents(out), "older");
    EXPECT_EQ(FileCount(folder), 1u) << "no temporary left behind";

    // Without the limit the same run writes the file.
    const auto free = testing_support::RunGame(WithOut(o.args, out), dir / "data", o.environment);
    EXPECT_EQ(free.exitCode, 0) << free.output;
    EXPECT_GT(fs::file_size(out), 1024u);
    EXPECT_EQ(FileCount(folder), 1u);
  }
  fs::remove_all(dir);
}

// An output whose folder is missing, or is a file, is refused before anything runs, as a
// bad command line is; no folder is made.
TEST(OutputFilesTest, AnOutputWithoutItsFolderIsRefused) {
  const fs::path dir = Scratch("folder");
  std::ofstream(dir / "params.json") << kGenerateParams;
  std::ofstream(dir / "plain") << "a file";
  for (const Output& o : Outputs(dir)) {
    // Authoring makes the folders of its template (CommandLineTest shows it).
    if (std::string(o.option) == "--author-level") continue;
    struct Place {
      fs::path out;
      std::string says;
    };
    const Place places[] = {
        {dir / "missing" / "deeper" / "result", "no folder " + (dir / "missing/deeper").string()},
        {dir / "plain" / "result", (dir / "plain").string() + " is not a folder"},
    };
    for (const Place& p : places) {
      SCOPED_TRACE(std::string(o.option) + " " + p.out.string());
      const auto run =
          testing_support::RunGame(WithOut(o.args, p.out), dir / "data", o.environment);
      EXPECT_EQ(run.exitCode, 2) << run.output;
      EXPECT_NE(run.output.find("option " + std::string(o.option) + ": cannot write " +
                                p.out.string() + ": " + p.says),
                std::string::npos)
          << run.output;
    }
  }
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_FALSE(fs::exists(dir / "data")) << "refused before saved progress was opened";
  fs::remove_all(dir);
}

// A preview plays nothing for the player: it neither opens nor makes saved progress, in
// the default data folder or in one given.
TEST(OutputFilesTest, APreviewLeavesSavedProgressAlone) {
  const fs::path dir = Scratch("preview");
  const std::string level = kLevels + "/Locked.json";
  const std::string env = "SDL_AUDIODRIVER=dummy HOME=" + (dir / "home").string() +
                          " XDG_DATA_HOME=" + (dir / "xdg").string();
  const auto byDefault =
      testing_support::RunCommand("--preview " + level + " " + (dir / "a.png").string(), env);
  ASSERT_EQ(byDefault.exitCode, 0) << byDefault.output;
  EXPECT_TRUE(fs::exists(dir / "a.png"));
  EXPECT_FALSE(fs::exists(dir / "xdg")) << "no data folder was made";
  EXPECT_FALSE(fs::exists(dir / "home"));

  // A player's saved progress, in a data folder named on the command line.
  ASSERT_EQ(testing_support::RunGame("--headless --frames 30", dir / "data").exitCode, 0);
  const std::vector<std::string> before = FolderContents(dir / "data");
  ASSERT_FALSE(before.empty());
  const auto given = testing_support::RunGame("--preview " + level + " " + (dir / "b.png").string(),
                                              dir / "data", env);
  ASSERT_EQ(given.exitCode, 0) << given.output;
  EXPECT_EQ(FolderContents(dir / "data"), before) << "the saved progress is untouched";
  fs::remove_all(dir);
}

}  // namespace
