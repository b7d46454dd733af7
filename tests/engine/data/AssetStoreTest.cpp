/*
 * Gives JSON to an AssetStore, first as in-memory sources and in the last test as files, and
 * checks what comes out: filled Sample objects, shared instances, or errors that name file, field
 * and expectation. FullSample supplies a valid document and the tests change one part of it, so an
 * outcome can be traced to that change. Errors pile up in the store, which is why each test or
 * table case builds its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/AssetStore.h"
#include "tests/engine/data/DataFixtures.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UnderRoot.h"

using data_fixtures::Mood;
using data_fixtures::Sample;
using nlohmann::json;

namespace {

// Gives a value to each field Sample visits. A left-out field is reported as missing, so a shorter
// document would add errors of its own.
json FullSample() {
  return json::parse(R"({"type": "Sample", "fields": {
    "_flag": true, "_count": 3, "_speed": 1.5, "_title": "Hello", "_mood": "Busy",
    "_offset": [1, 2, 3], "_turn": [0, 90, 0], "_tint": "#FF000080", "_levels": [1, 2],
    "_items": [{"label": "a", "count": 1}], "_next": null}})");
}

TEST(AssetStoreTest, LoadsEveryFieldKindAndCachesByPath) {
  engine::AssetStore store(std::filesystem::temp_directory_path() / "bottlelift-none");
  store.AddSource("Things/A", FullSample());
  auto a = store.Load<Sample>("Things/A");
  ASSERT_TRUE(a);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(store.Errors().empty()) << store.Errors().front().ToString();
  EXPECT_TRUE(a->_flag);
  EXPECT_EQ(a->_count, 3);
  EXPECT_FLOAT_EQ(a->_speed, 1.5f);
  EXPECT_EQ(a->_title, "Hello");
  EXPECT_EQ(a->_mood, Mood::Busy);
  EXPECT_EQ(a->_offset, glm::vec3(1, 2, 3));
  // The list is read as Euler angles: a yaw of 90 turns +Z onto +X, so x becomes 1.
  EXPECT_NEAR((a->_turn * glm::vec3(0, 0, 1)).x, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(a->_tint.r, 1.0f);
  // The last hex pair, 80, is 128 out of 255.
  EXPECT_NEAR(a->_tint.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(a->_levels, (std::vector<int>{1, 2}));
  ASSERT_EQ(a->_items.size(), 1u);
  EXPECT_EQ(a->_items[0].label, "a");
  EXPECT_EQ(store.Load<Sample>("Things/A"), a) << "one shared instance per path";
}

// Hex colours are what a colour picker shows, sRGB; the renderer wants linear light, so
// they are converted on load. Number lists are linear already and alpha is never curved.
TEST(AssetStoreTest, HexColoursAreReadAsSrgbAndNumberListsAsLinear) {
  // Worked values: 0x80 is 128/255 = 0.502, and ((0.502 + 0.055) / 1.055)^2.4 gives 0.2159. 0x0A
  // is 0.0392, below the sRGB threshold of 0.04045, so it is on the straight part of the curve and
  // is divided by 12.92 to give 0.0030353. Both branches are therefore covered, and the last hex
  // case adds lower-case digits.
  struct Case {
    json tint;
    float r, g, b, a;
  } cases[] = {
      {"#FF0000", 1, 0, 0, 1},
      {"#808080", 0.2158605f, 0.2158605f, 0.2158605f, 1},
      {"#0A0A0A80", 0.0030353f, 0.0030353f, 0.0030353f, 128 / 255.0f},
      {"#ffffff", 1, 1, 1, 1},
      {json::array({0.5, 0.25, 0, 0.5}), 0.5f, 0.25f, 0, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tint.dump());
    engine::AssetStore store(std::filesystem::temp_directory_path() / "bottlelift-none");
    json j = FullSample();
    j["fields"]["_tint"] = c.tint;
    store.AddSource("Things/A", j);
    auto a = store.Load<Sample>("Things/A");
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->_tint.r, c.r, 1e-6f);
    EXPECT_NEAR(a->_tint.g, c.g, 1e-6f);
    EXPECT_NEAR(a->_tint.b, c.b, 1e-6f);
    EXPECT_NEAR(a->_tint.a, c.a, 1e-6f);
  }
}

TEST(AssetStoreTest, AssetsMayReferToEachOtherInACycle) {
  engine::AssetStore store("/nonexistent");
  json a = FullSample(), b = FullSample();
  a["fields"]["_next"] = "B";
  b["fields"]["_next"] = "A";
  store.AddSource("A", a);
  store.AddSource("B", b);
  auto loaded = store.Load<Sample>("A");
  ASSERT_TRUE(loaded && loaded->_next);
  // Two steps along _next lead back to the very same object, not to a second copy of A.
  EXPECT_EQ(loaded->_next->_next.Get(), loaded.get());
}

// Each broken file, and the message that must name it.
TEST(AssetStoreTest, BrokenContentIsReportedWithFileFieldAndExpectation) {
  struct Case {
    const char* what;
    // Edits a fresh copy of the valid document in place.
    std::function<void(json&)> breakIt;
    const char* expected;
  };
  const Case cases[] = {
      {"missing field", [](json& j) { j["fields"].erase("_count"); },
       "content/T.json: /fields/_count: missing field"},
      {"mistyped number", [](json& j) { j["fields"]["_speed"] = "fast"; },
       "content/T.json: /fields/_speed: expected a number, got a string"},
      {"fraction for an integer", [](json& j) { j["fields"]["_count"] = 2.5; },
       "content/T.json: /fields/_count: expected an integer, got 2.5"},
      {"unknown field", [](json& j) { j["fields"]["_cuont"] = 1; },
       "content/T.json: /fields/_cuont: unknown field"},
      {"unknown enum name", [](json& j) { j["fields"]["_mood"] = "Happy"; },
       "content/T.json: /fields/_mood: expected one of Calm, Busy, Lost, got \"Happy\""},
      {"short vector",
       [](json& j) {
         j["fields"]["_offset"] = json::array({1, 2});
       },
       "content/T.json: /fields/_offset: expected a list of 3 numbers, got [1,2]"},
      {"bad colour", [](json& j) { j["fields"]["_tint"] = "#12"; },
       "content/T.json: /fields/_tint: expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", got "
       "\"#12\""},
      {"nested record field", [](json& j) { j["fields"]["_items"][0]["count"] = "x"; },
       "content/T.json: /fields/_items/0/count: expected an integer, got a string"},
      {"dangling asset", [](json& j) { j["fields"]["_next"] = "Nowhere"; },
       "content/T.json: /fields/_next: no asset \"Nowhere\" (Sample)"},
      {"unknown type", [](json& j) { j["type"] = "Sampel"; },
       "content/T.json: /type: unknown asset type \"Sampel\""},
      {"escape attempt", [](json& j) { j["fields"]["_next"] = "../secrets"; },
       "content/../secrets.json: /: refused: the path leaves the content folder or is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::LogCapture quiet;
    engine::AssetStore store("/nonexistent");
    json doc = FullSample();
    c.breakIt(doc);
    store.AddSource("T", doc);
    // LoadAny names no type, so the document's own "type" decides, as the unknown type case needs.
    store.LoadAny("T");
    ASSERT_FALSE(store.Errors().empty());
    std::vector<std::string> messages;
    for (auto& e : store.Errors()) messages.push_back(e.ToString());
    // The whole text must match, but at any place in the list, because one broken part may bring
    // further errors. UnderRoot is given the store to adapt the content/ prefix of the expected
    // text. The escape case expects the refused path as its file, not T.
    EXPECT_NE(
        std::find(messages.begin(), messages.end(), testing_support::UnderRoot(store, c.expected)),
        messages.end())
        << "got: " << messages.front();
  }
}

TEST(AssetStoreTest, FilesOnDiskMissingMalformedAndOutside) {
  testing_support::LogCapture quiet;
  auto dir = std::filesystem::temp_directory_path() / "bottlelift-store-test";
  // Clears what an earlier run may have left, since List below expects an exact result.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "Sub");
  // The text stops inside an open object, so parsing fails. The temporary stream closes at the end
  // of the statement, so the file is complete before the store reads it.
  std::ofstream(dir / "Sub" / "Bad.json") << "{\"type\": \"Sample\", \"fields\": {";
  // This file does exist, so a null result for it comes from leaving the folder and not from a
  // missing file.
  std::ofstream(dir.parent_path() / "bottlelift-outside.json") << "{}";
  engine::AssetStore store(dir);
  EXPECT_EQ(store.LoadAny("Sub/Missing"), nullptr);
  EXPECT_EQ(store.Errors().back().ToString(), store.FileName("Sub/Missing") + ": /: missing file");
  EXPECT_EQ(store.LoadAny("Sub/Bad"), nullptr);
  EXPECT_NE(store.Errors().back().message.find("malformed JSON"), std::string::npos);
  EXPECT_EQ(store.LoadAny("../bottlelift-outside"), nullptr);
  EXPECT_FALSE(store.Resolve("/etc/passwd"));
  // Enters Sub first and then climbs two levels, ending above the root.
  EXPECT_FALSE(store.Resolve("Sub/../../x"));
  // Resolve judges the path and not the content: the malformed file still resolves, and List
  // includes it, without extension, in the form LoadAny takes.
  EXPECT_TRUE(store.Resolve("Sub/Bad"));
  EXPECT_EQ(store.List("Sub"), (std::vector<std::string>{"Sub/Bad"}));
  std::filesystem::remove_all(dir);
}

}  // namespace
