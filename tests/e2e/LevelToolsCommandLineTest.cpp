/*
 * Runs the game's executable with its level-tool switches and checks exit codes, printed text and
 * the files left behind. One scratch directory serves the whole sequence, and later steps depend
 * on earlier ones: the level written by the generator is fed to the solver, and the rejected
 * parameter file is reused as a bad level. Steps whose results are read afterwards use ASSERT, so
 * a failed run stops the test before its output is parsed or its picture loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Bitmap.h"
#include "tests/support/RunGame.h"

namespace {

const std::string kLevels = BOTTLELIFT_SOURCE_LEVELS;

// The process id keeps tests running in parallel apart. Clearing the directory first matters
// because ids are reused and the checks for absent files would trip over leftovers. A second call
// in the same process would wipe the first caller's files.
std::filesystem::path Scratch() {
  auto dir = std::filesystem::temp_directory_path() /
             ("bottlelift-level-tools-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The solver, the generator and the preview as a designer runs them, and what each says
// of a bad file.
TEST(LevelToolsCommandLineTest, SolveGenerateAndPreview) {
  const auto dir = Scratch();
  const auto solved = testing_support::RunGame("--solve " + kLevels + "/Locked.json --json", dir);
  ASSERT_EQ(solved.exitCode, 0) << solved.output;
  // Skips anything printed before the JSON. With no brace at all, substr throws and the test fails
  // here.
  const auto answer = nlohmann::json::parse(solved.output.substr(solved.output.find('{')));
  EXPECT_EQ(answer["verdict"], "winnable at human pace");
  EXPECT_EQ(answer["cells"], 2) << "two usable cells, like a lesson";
  EXPECT_FALSE(answer["schedule"].empty());
  // One level alone also says which booster saves the lost lines it looked at.
  const auto& boosters = answer["boosters"];
  ASSERT_TRUE(boosters.is_object()) << answer.dump();
  for (const char* use : {"magnet", "reorder", "extraCell"}) {
    EXPECT_LE(boosters[use]["saves"].get<int>(), boosters["lines"].get<int>()) << use;
  }

  // The temporary stream closes at the end of the statement, so the file is complete before the
  // game reads it.
  std::ofstream(dir / "params.json") << R"({"name": "Made", "seed": 3, "colors": ["Red", "Blue"],
      "bottleKinds": ["Regular"], "platforms": [{"layers": [{"shape": "grid", "columns": 3}]}],
      "cells": 4})";
  const auto made = testing_support::RunGame(
      "--generate " + (dir / "params.json").string() + " " + (dir / "Made.json").string(), dir);
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const auto again = testing_support::RunGame("--solve " + (dir / "Made.json").string(), dir);
  EXPECT_EQ(again.exitCode, 0) << again.output;
  EXPECT_NE(again.output.find("Made: winnable at human pace"), std::string::npos) << again.output;
  EXPECT_NE(again.output.find("  boosters: "), std::string::npos) << again.output;

  std::ofstream(dir / "bad.json") << R"({"name": "Bad", "seed": 3, "colors": ["Red", "Mauve"]})";
  const auto bad = testing_support::RunGame(
      "--generate " + (dir / "bad.json").string() + " " + (dir / "Out.json").string(), dir);
  EXPECT_EQ(bad.exitCode, 1);
  // The error locates the value by a zero-based JSON pointer: Mauve is the second colour, hence
  // /colors/1.
  EXPECT_NE(bad.output.find("bad.json: /colors/1: no colour named \"Mauve\""), std::string::npos)
      << bad.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "Out.json"));
  // Read as a level, the same file is refused for the key itself, before any colour name matters.
  const auto badLevel = testing_support::RunGame("--solve " + (dir / "bad.json").string(), dir);
  EXPECT_EQ(badLevel.exitCode, 1);
  EXPECT_NE(badLevel.output.find("bad.json: /colors: unknown key"), std::string::npos)
      << badLevel.output;

  // A plan names slots of the levels container, and a slot asked alone must be planned.
  std::ofstream(dir / "plan.json") << R"({"slots": [{"name": "Nowhere", "target": 10}]})";
  const auto nowhere = testing_support::RunGame("--plan " + (dir / "plan.json").string(), dir);
  EXPECT_EQ(nowhere.exitCode, 1);
  EXPECT_NE(nowhere.output.find("slot \"Nowhere\" is not a regular level of the levels container"),
            std::string::npos)
      << nowhere.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "Nowhere.json"));
  // The plan's own slot was refused above, yet the name asked for must still be reported.
  const auto unplanned = testing_support::RunGame(
      "--plan " + (dir / "plan.json").string() + " --level Elsewhere", dir);
  EXPECT_EQ(unplanned.exitCode, 1);
  EXPECT_NE(unplanned.output.find("plans no slot named Elsewhere"), std::string::npos)
      << unplanned.output;

  const auto png = dir / "Locked.png";
  const auto preview = testing_support::RunGame(
      "--preview " + kLevels + "/Locked.json " + png.string(), dir, "SDL_AUDIODRIVER=dummy");
  ASSERT_EQ(preview.exitCode, 0) << preview.output;
  engine::Bitmap picture;
  std::string error;
  ASSERT_TRUE(picture.LoadPng(png, error)) << error;
  EXPECT_EQ(picture.Width(), 540);
  EXPECT_EQ(picture.Height(), 960);
  std::set<unsigned> colours;
  // Sampling every 16 pixels gives 34 by 60 points, 2040 in all. Each colour packs into one
  // integer without alpha, so a cleared screen would leave a single entry.
  for (int y = 0; y < picture.Height(); y += 16) {
    for (int x = 0; x < picture.Width(); x += 16) {
      const auto p = picture.At(x, y);
      colours.insert(p.r << 16 | p.g << 8 | p.b);
    }
  }
  EXPECT_GT(colours.size(), 20u) << "a drawn board, not a cleared screen";
  // Reached only when no ASSERT has returned early, so such a failure leaves its files in place.
  std::filesystem::remove_all(dir);
}

}  // namespace
