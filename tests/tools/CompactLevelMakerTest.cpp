#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/AssetStore.h"
#include "engine/data/Template.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"
#include "tools/CompactLevelMaker.h"
#include "tools/LevelAuthoring.h"
#include "tools/LevelCatalog.h"

namespace fs = std::filesystem;

namespace {

// The shipped content beside a levels/ folder of the test's own.
struct LevelsBeside {
  static fs::path Prepared(const fs::path& root) {
    fs::remove_all(root);
    fs::create_directories(root / "levels");
    fs::create_directory_symlink(fs::absolute(BOTTLELIFT_SOURCE_CONTENT), root / "content");
    return root / "content";
  }
  ~LevelsBeside() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root / "levels" / (name + ".json")) << text;
  }
  std::string Shipped(const std::string& name) {
    std::ifstream in(fs::path(BOTTLELIFT_SOURCE_LEVELS) / (name + ".json"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A fault of the file at the pointer ("*": anywhere) whose message holds the words.
  bool Reported(const std::string& file, const std::string& pointer, const std::string& words) {
    return std::any_of(assets.Errors().begin(), assets.Errors().end(), [&](const auto& e) {
      return e.file == file && (pointer == "*" || e.pointer == pointer) &&
             e.message.find(words) != std::string::npos;
    });
  }

  // A folder of each test's own: CTest runs tests side by side.
  fs::path root =
      fs::temp_directory_path() / (std::string("bottlelift-levels-beside-") +
                                   testing::UnitTest::GetInstance()->current_test_info()->name());
  testing_support::LogCapture quiet;
  engine::AssetStore assets{Prepared(root)};
};

}  // namespace

// A compact level beside the content is a level template of the content: listed, loaded and
// built as authoring makes it, and named by its own file in messages.
TEST(CompactLevelMakerTest, ALevelOfTheLevelsFolderLoadsAsItsTemplate) {
  LevelsBeside f;
  game_testing::ScopedSettingsStore settings(&f.assets);
  f.Write("Mine", f.Shipped("Small"));
  const auto listed = f.assets.List("Levels");
  EXPECT_NE(std::find(listed.begin(), listed.end(), "Levels/Mine"), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "Levels/Tutorial Tap"), listed.end())
      << "the content's own templates stay listed";
  EXPECT_TRUE(f.assets.Exists("Levels/Mine"));
  const std::string file = (f.root / "levels" / "Mine.json").generic_string();
  EXPECT_EQ(f.assets.FileName("Levels/Mine"), file);

  const auto made = f.assets.ReadJson("Levels/Mine");
  ASSERT_TRUE(made);
  EXPECT_EQ(*made, tools::LevelAuthoring::Author(nlohmann::json::parse(f.Shipped("Small")), file,
                                                 tools::LevelCatalog::FromContent(f.assets)));
  EXPECT_TRUE(f.assets.Load<engine::Template>("Levels/Mine"));
  EXPECT_TRUE(f.assets.Errors().empty()) << f.assets.Errors().front().ToString();
}

// What cannot become a template says which file and where; a path that is not a plain name
// of the folder is not made at all; a template kept in content/Levels beside a compact level
// of its name is refused, so a stale copy never hides its source.
TEST(CompactLevelMakerTest, FaultsNameTheCompactFile) {
  LevelsBeside f;
  game_testing::ScopedSettingsStore settings(&f.assets);
  const auto file = [&](const std::string& name) {
    return (f.root / "levels" / (name + ".json")).generic_string();
  };
  f.Write("Broken", "{\"name\": ");
  f.Write("Unknown", [&] {
    auto level = nlohmann::json::parse(f.Shipped("Small"));
    level["platforms"][0]["layers"][0]["bottles"][0]["color"] = "Plaid";
    return level.dump();
  }());
  f.Write("Tutorial Tap", f.Shipped("Tutorial Tap Board"));

  EXPECT_FALSE(f.assets.Load<engine::Template>("Levels/Broken"));
  EXPECT_TRUE(f.Reported(file("Broken"), "*", "")) << "a syntax fault";
  EXPECT_FALSE(f.assets.Load<engine::Template>("Levels/Unknown"));
  EXPECT_TRUE(f.Reported(file("Unknown"), "/platforms/0/layers/0/bottles/0/color", "Plaid"))
      << (f.assets.Errors().empty() ? "" : f.assets.Errors().back().ToString());

  for (const char* path : {"Levels/", "Levels/../levels/Broken", "Levels/.hidden", "Levels"}) {
    EXPECT_TRUE(tools::CompactLevelMaker().SourceOf(f.assets, path).empty()) << path;
  }

  f.assets.ClearErrors();
  EXPECT_TRUE(f.assets.ReadJson("Levels/Tutorial Tap"));
  EXPECT_TRUE(f.Reported(f.assets.Root().generic_string() + "/Levels/Tutorial Tap.json", "",
                         "is also made from " + file("Tutorial Tap")));
}
