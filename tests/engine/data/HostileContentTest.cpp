/*
 * Gives the loader extreme numbers, deep nesting, odd files, self-placing templates and oversized
 * settings, and expects a recorded error instead of a crash, a hang or a wrapped value. Cases
 * build their own store or world, load or instantiate, and then let Said search the errors by
 * field pointer and phrase. Where an object is still returned, the tests also check that the
 * refused field kept its default.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/data/RegularFile.h"
#include "engine/data/Template.h"
#include "engine/render/Mesh.h"
#include "tests/engine/data/DataFixtures.h"
#include "tests/support/TestWorld.h"

using data_fixtures::Sample;
namespace fs = std::filesystem;

namespace {

// Deletes whatever is there under that name, so each test needs a name of its own; an empty start
// keeps leftovers of earlier runs out of the listings.
fs::path FreshDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Repeats open and close depth times around inner: Nested("[", "", "]", 3) gives "[[[]]]".
std::string Nested(const std::string& open, const std::string& inner, const std::string& close,
                   int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// True if one single error has both a pointer beginning with pointerStart and a message containing
// words. An empty pointerStart matches any pointer; a start is enough because deep nesting
// produces very long ones.
bool Said(const engine::AssetStore& store, const std::string& pointerStart,
          const std::string& words) {
  for (const auto& e : store.Errors()) {
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    if (e.pointer.rfind(pointerStart, 0) == 0 && e.message.find(words) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Text from disk that once crashed, wrapped or slipped through: each is now a fault that
// names the field, and the asset keeps its defaults there.
TEST(HostileContentTest, FilesOnDiskAreFaultsWithTheirField) {
  struct Case {
    const char* what;
    // Raw JSON text, not a json value, because 1e400 and the deep nesting have to be met by the
    // parser itself.
    std::string fields;
    const char* pointer;
    const char* words;
  };
  const int deep = 50000;  // far past any stack a recursive copy or print could use
  const Case cases[] = {
      {"number beyond double", R"("_speed": 1e400)", "/fields/_speed", "number overflow"},
      {"deep list in a list field", "\"_levels\": " + Nested("[", "", "]", deep),
       "/fields/_levels/0/0/0", "nested deeper than 128"},
      {"deep objects", "\"_items\": [" + Nested("{\"label\": ", "1", "}", deep) + "]",
       "/fields/_items/0/label/label", "nested deeper than 128"},
      {"enum past its names", R"("_mood": 7)", "/fields/_mood", "from 0 to 2"},
      {"negative enum", R"("_mood": -1)", "/fields/_mood", "from 0 to 2"},
      {"2^64-1 for an int", R"("_count": 18446744073709551615)", "/fields/_count",
       "32-bit integer"},
      {"2^32 for an int", R"("_count": 4294967296)", "/fields/_count", "32-bit integer"},
      {"2^32 in a list of ints", R"("_levels": [1, 4294967296])", "/fields/_levels/1",
       "32-bit integer"},
      {"float beyond single", R"("_speed": 1e39)", "/fields/_speed", "single-precision"},
      {"vector beyond single", R"("_offset": [1e39, 0, 0])", "/fields/_offset",
       "within float range"},
  };
  const fs::path dir = FreshDir("bottlelift-hostile-fields");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::LogCapture quiet;
    // Opening the stream truncates the file, so the cases can share one folder; the new store
    // below then reads the current text.
    std::ofstream(dir / "T.json") << R"({"type": "Sample", "fields": {)" << c.fields << "}}";
    engine::AssetStore store(dir);
    auto sample = store.Load<Sample>("T");
    // The other fields are left out and bring errors of their own, so the expected one is searched
    // for and not taken from the front.
    EXPECT_TRUE(Said(store, c.pointer, c.words))
        << (store.Errors().empty() ? "no fault" : store.Errors().front().ToString());
    for (const auto& e : store.Errors()) EXPECT_EQ(e.file, store.FileName("T"));
    // There may be no asset at all when the text cannot be parsed. The zero alone would prove
    // little, since 4294967296 is 2^32 and wraps to 0 in 32 bits; the error check above tells
    // refusal from wrapping.
    if (sample) {
      EXPECT_EQ(sample->_count, 0);
      EXPECT_EQ(sample->_mood, data_fixtures::Mood::Calm);
    }
  }
}

// Whatever sits in the content folder, listing and reading neither block nor throw.
TEST(HostileContentTest, OnlyRegularFilesAreListedOrRead) {
  testing_support::LogCapture quiet;
  const fs::path dir = FreshDir("bottlelift-hostile-files");
  // A folder whose name ends like an asset file.
  fs::create_directories(dir / "Odd" / "Folder.json");
  // Opening a pipe for reading normally blocks until something opens it for writing, so code that
  // skipped the file type check would hang here.
  ASSERT_EQ(mkfifo((dir / "Odd" / "Pipe.json").c_str(), 0600), 0);
  // A link to itself: following it fails, so not even its type can be found out.
  fs::create_symlink("Loop.json", dir / "Odd" / "Loop.json");
  fs::create_symlink(dir / "Odd", dir / "Odd" / "Again");  // a folder loop
  std::ofstream(dir / "Odd" / "Fine.json") << R"({"type": "Sample", "fields": {}})";
  engine::AssetStore store(dir);

  // Fine appears once; following the Again link would list it repeatedly.
  EXPECT_EQ(store.List("Odd"), std::vector<std::string>{"Odd/Fine"});
  EXPECT_TRUE(Said(store, "", "is not a regular file"));
  EXPECT_TRUE(Said(store, "", "cannot be examined"));
  // Errors left by List could otherwise satisfy the checks in the loop below.
  store.ClearErrors();
  for (const char* path : {"Odd/Pipe", "Odd/Loop", "Odd/Folder"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(store.ReadJson(path));
    ASSERT_FALSE(store.Errors().empty());
    EXPECT_EQ(store.Errors().back().file, dir.generic_string() + "/" + path + ".json");
  }

  std::ofstream(dir / "Big.txt") << std::string(100, 'x');
  std::string text;
  // The limit is inclusive: 100 bytes are refused at 99 and accepted at 100. An empty return value
  // means success, otherwise it holds the reason.
  EXPECT_NE(engine::RegularFile::Read(dir / "Big.txt", text, 99).find("more than the 99"),
            std::string::npos);
  EXPECT_EQ(engine::RegularFile::Read(dir / "Big.txt", text, 100), "");
  EXPECT_EQ(text.size(), 100u);
}

// Depth bounds a chain of placements, not fan-out: a template placing itself four times
// would otherwise build 4^16 objects.
TEST(HostileContentTest, ATreeBuildsABoundedNumberOfObjects) {
  testing_support::TestWorld w;
  testing_support::LogCapture quiet;
  w.assets->AddSource("T/Fan", {{"type", "Template"},
                                {"fields",
                                 {{"root",
                                   {{"children",
                                     {{{"template", "T/Fan"}},
                                      {{"template", "T/Fan"}},
                                      {{"template", "T/Fan"}},
                                      {{"template", "T/Fan"}}}}}}}}});
  auto t = w.assets->Load<engine::Template>("T/Fan");
  ASSERT_TRUE(t);
  // Hitting a limit still gives back an object, not null.
  EXPECT_NE(w->Instantiate(*t), nullptr);
  int tooDeep = 0, tooMany = 0;
  for (const auto& e : w.assets->Errors()) {
    // The comparison adds 0 or 1, so these count messages. Both limits show up: a single chain
    // gets too deep, and the tree as a whole grows too large, as 4^8 is already 65536.
    tooDeep += e.message.find("placed too deep") != std::string::npos;
    tooMany += e.message.find("more than 20000 objects") != std::string::npos;
  }
  EXPECT_EQ(tooDeep, 1) << "said once, not at every leaf";
  EXPECT_EQ(tooMany, 1);
}

// Authored sizes have ranges: a mesh of hundreds of millions of segments is refused at load
// and keeps its default, instead of stalling the first frame that draws it.
TEST(HostileContentTest, RangedSizesAreRefusedAtLoad) {
  struct Case {
    // Text, because it is pasted into the JSON below and turned back into a number for the
    // comparison.
    const char* segments;
    bool accepted;
  };
  // 1 and 512 are the two ends of the accepted range and must both pass; 0 lies just below it.
  for (const Case& c : {Case{"300000000", false}, Case{"0", false}, Case{"-5", false},
                        Case{"512", true}, Case{"1", true}}) {
    SCOPED_TRACE(c.segments);
    testing_support::LogCapture quiet;
    engine::AssetStore store("/nonexistent");
    store.AddSource(
        "M", nlohmann::json::parse(std::string(R"({"type": "Mesh", "fields": {"_shape": "Cylinder",
                             "_size": [1, 1, 1], "_radius": 0.1, "_segments": )") +
                                   c.segments + "}}"));
    auto mesh = store.Load<engine::Mesh>("M");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(store.Errors().empty(), c.accepted);
    // 32 is the default that stays in place when the value is refused; the mesh itself still
    // loads.
    EXPECT_EQ(mesh->_segments, c.accepted ? std::stoi(c.segments) : 32);
    if (!c.accepted) {
      EXPECT_TRUE(Said(store, "/fields/_segments", "from 1 to 512"));
    }
  }
}

TEST(HostileContentTest, NodeLayersAreReadWithoutWrapping) {
  // The first is 2^32, which would wrap to layer 0 in 32 bits; the second is 2^64-1, which would
  // wrap to -1; 32 is the first number past the last layer, 31.
  for (const char* layer : {"4294967296", "18446744073709551615", "-1", "32"}) {
    SCOPED_TRACE(layer);
    testing_support::TestWorld w;
    testing_support::LogCapture quiet;
    w.assets->AddSource("T/L", nlohmann::json::parse(std::string(R"({"type": "Template",
        "fields": {"root": {"layer": )") + layer + "}}}"));
    auto t = w.assets->Load<engine::Template>("T/L");
    ASSERT_TRUE(t);
    engine::Object* o = w->Instantiate(*t);
    ASSERT_NE(o, nullptr);
    // Layer 0 is what a refused value leaves behind. A wrapped 2^32 would look the same, so the
    // error is checked as well.
    EXPECT_EQ(o->Layer(), 0);
    EXPECT_TRUE(Said(*w.assets, "/fields/root/layer", "0..31"));
  }
}

}  // namespace
