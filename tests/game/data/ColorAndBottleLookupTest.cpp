/*
 * Checks how colours and bottle kinds are looked up by name and what is reported when their assets
 * are badly authored. A shared fixture fills an empty store with records whose names repeat or
 * differ only in case, then loads both collections from it. The lookup tests read those
 * collections, while the fault tests add further assets to the same store and compare the errors
 * it gathers on loading. Each test, and each fault case, builds its own fixture, so added assets
 * and errors do not carry over.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/AssetStore.h"
#include "game/data/BottleDataCollection.h"
#include "game/data/ColorDataCollection.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

using game_testing::Asset;
using nlohmann::json;

namespace {

// The materials are JSON rather than strings so that a case can pass null for a missing one.
json Entry(const std::string& kind, json active, json inactive) {
  return {{"BottleTypeName", kind}, {"ActiveMaterial", active}, {"InactiveMaterial", inactive}};
}

// The document holds no name: a colour is found by the last part of its asset path, so A/Red and
// B/Red are both "Red".
json Color(const std::string& hex, json entries) {
  return Asset("ColorData", {{"_color", hex},
                             {"_colorSuffix", ""},
                             {"_tapeMaterial", "M/Tape"},
                             {"_squirtVfx", nullptr},
                             {"_symbol", nullptr},
                             {"_bottleTypeToMaterials", std::move(entries)}});
}

// Unlike a colour, a kind carries its name in a field, so K/Small1 and K/Small2 can both be
// "Small" under different paths.
json Kind(const std::string& name, int capacity) {
  return Asset("BottleData",
               {{"_typeName", name}, {"_capacity", capacity}, {"_scaleOnTray", {1, 1, 1}}});
}

// Two "Red" records in different folders, a "red", and a colour listing one kind twice.
struct Records {
  testing_support::LogCapture quiet;
  engine::AssetStore store = game_testing::EmptyStore();
  std::shared_ptr<game::ColorDataCollection> colors;
  std::shared_ptr<game::BottleDataCollection> kinds;

  Records() {
    // The materials that the colours refer to are added first, so the fixture itself loads without
    // errors.
    for (const char* m : {"M/Tape", "M/A1", "M/I1", "M/A2", "M/I2"}) {
      store.AddSource(m, game_testing::Material("#808080"));
    }
    store.AddSource("A/Red", Color("#FF0000", json::array({Entry("Small", "M/A1", "M/I1"),
                                                           Entry("Small", "M/A2", "M/I2"),
                                                           Entry("Big", "M/A2", "M/I2")})));
    store.AddSource("B/Red", Color("#FF0000", json::array({Entry("Small", "M/A2", "M/I2")})));
    store.AddSource("A/red", Color("#FF0000", json::array({Entry("Small", "M/A2", "M/I2")})));
    // The order listed here is the order of ColorDatas(), which the tests index: 0 is A/Red, 1 is
    // B/Red and 2 is A/red.
    store.AddSource("Colors", Asset("ColorDataCollection",
                                    {{"_colorDatas", json::array({"A/Red", "B/Red", "A/red"})}}));
    // The capacities differ so that a test can tell which record was found: 3 means the first
    // "Small", 5 the second and 7 the lower-case one.
    store.AddSource("K/Small1", Kind("Small", 3));
    store.AddSource("K/Small2", Kind("Small", 5));
    store.AddSource("K/small", Kind("small", 7));
    store.AddSource("Kinds",
                    Asset("BottleDataCollection",
                          {{"_bottleDatas", json::array({"K/Small1", "K/Small2", "K/small"})}}));
    colors = store.Load<game::ColorDataCollection>("Colors");
    kinds = store.Load<game::BottleDataCollection>("Kinds");
  }
};

}  // namespace

TEST(ColorAndBottleLookupTest, NamesMatchExactlyAndTheFirstRecordWins) {
  Records r;
  ASSERT_TRUE(r.colors && r.kinds);
  ASSERT_TRUE(r.store.Errors().empty()) << r.store.Errors().front().ToString();

  // Compares addresses, since A/Red and B/Red agree in both name and colour value and only
  // identity shows which one was returned.
  EXPECT_EQ(&r.colors->DataByName("Red"), r.colors->ColorDatas()[0].Get());
  EXPECT_EQ(&r.colors->DataByName("red"), r.colors->ColorDatas()[2].Get());
  EXPECT_EQ(r.kinds->DataByName("Small").Capacity(), 3);
  EXPECT_EQ(r.kinds->DataByName("small").Capacity(), 7);

  // Wrong case, a trailing space, an empty name and an unknown name all throw; there is no
  // fallback record.
  for (const char* missing : {"RED", "Red ", "", "Blue"}) {
    EXPECT_THROW(r.colors->DataByName(missing), std::invalid_argument) << '"' << missing << '"';
  }
  for (const char* missing : {"SMALL", "Big", ""}) {
    EXPECT_THROW(r.kinds->DataByName(missing), std::invalid_argument) << '"' << missing << '"';
  }
}

TEST(ColorAndBottleLookupTest, EqualColourValuesAreStillDifferentColours) {
  Records r;
  const auto& a = r.colors->ColorDatas()[0];
  const auto& b = r.colors->ColorDatas()[1];
  EXPECT_EQ(a->Color(), b->Color());
  EXPECT_EQ(a->Name(), b->Name());
  // Code that compares colours must compare the records, not their values or names.
  EXPECT_NE(a.Get(), b.Get());
}

TEST(ColorAndBottleLookupTest, MaterialsComeFromTheFirstEntryOfTheKind) {
  Records r;
  const game::ColorData& red = r.colors->DataByName("Red");
  // A/Red lists "Small" twice, with M/A1 and then M/A2; the first entry wins for both the active
  // and the inactive material.
  EXPECT_EQ(red.ActiveMaterial("Small").Path(), "M/A1");
  EXPECT_EQ(red.InactiveMaterial("Small").Path(), "M/I1");
  EXPECT_EQ(red.ActiveMaterial("Big").Path(), "M/A2");
  EXPECT_THROW(red.ActiveMaterial("small"), std::invalid_argument);
  EXPECT_THROW(red.InactiveMaterial("Tall"), std::invalid_argument);
  try {
    red.ActiveMaterial("Tall");
  } catch (const std::invalid_argument& e) {
    // The message must name both the colour and the kind, so that the faulty pair can be found
    // from the log.
    const std::string what = e.what();
    EXPECT_NE(what.find("Red"), std::string::npos) << what;
    EXPECT_NE(what.find("Tall"), std::string::npos) << what;
  }
}

TEST(ColorAndBottleLookupTest, RandomDataDrawsEveryIndexAndFailsWhenEmpty) {
  Records r;
  engine::Random random(7);
  std::set<const game::ColorData*> drawn;
  // The set holds addresses, so the two equal reds count separately and all three records must
  // turn up.
  for (int i = 0; i < 200; ++i) drawn.insert(&r.colors->RandomData(random));
  EXPECT_EQ(drawn.size(), 3u);

  r.store.AddSource("Empty", Asset("ColorDataCollection", {{"_colorDatas", json::array()}}));
  auto empty = r.store.Load<game::ColorDataCollection>("Empty");
  // An empty collection still loads, although its emptiness is reported as an error, so the draw
  // itself has to fail.
  ASSERT_TRUE(empty);
  EXPECT_THROW(empty->RandomData(random), std::out_of_range);
}

// Faults that would fail in play are reported when the asset loads, with file and field.
TEST(ColorAndBottleLookupTest, AuthoringFaultsAreReportedWithTheirField) {
  struct Case {
    const char* path;
    json document;
    const char* pointer;
  };
  // Each document has a single fault and the pointer expected for it. Faults inside a list carry
  // the index, as in /fields/_colorDatas/0 for a null first colour.
  const std::vector<Case> cases = {
      {"Bad/NoKinds", Asset("BottleDataCollection", {{"_bottleDatas", json::array()}}),
       "/fields/_bottleDatas"},
      {"Bad/NoColours", Asset("ColorDataCollection", {{"_colorDatas", json::array()}}),
       "/fields/_colorDatas"},
      {"Bad/NullColour", Asset("ColorDataCollection", {{"_colorDatas", json::array({nullptr})}}),
       "/fields/_colorDatas/0"},
      {"Bad/Capacity", Kind("Small", 0), "/fields/_capacity"},
      {"Bad/Unnamed", Kind("", 3), "/fields/_typeName"},
      {"Bad/NoInactive", Color("#FFFFFF", json::array({Entry("Small", "M/A1", nullptr)})),
       "/fields/_bottleTypeToMaterials/0/InactiveMaterial"},
      {"Bad/NoTape",
       Asset("ColorData", {{"_color", "#FFFFFF"},
                           {"_colorSuffix", ""},
                           {"_tapeMaterial", nullptr},
                           {"_squirtVfx", nullptr},
                           {"_symbol", nullptr},
                           {"_bottleTypeToMaterials", json::array()}}),
       "/fields/_tapeMaterial"},
  };
  for (const auto& c : cases) {
    // A fresh fixture per case also supplies M/A1 and M/Tape, so that valid references add no
    // errors of their own.
    Records r;
    r.store.AddSource(c.path, c.document);
    // Drops whatever was gathered so far, so the count below covers this load alone.
    r.store.ClearErrors();
    (void)r.store.LoadAny(c.path);
    // Stops here on a wrong count, because the next checks read the first error.
    ASSERT_EQ(r.store.Errors().size(), 1u) << c.path;
    EXPECT_EQ(r.store.Errors()[0].file, r.store.FileName(c.path));
    EXPECT_EQ(r.store.Errors()[0].pointer, c.pointer);
  }
}

TEST(ColorAndBottleLookupTest, TheRootReportsAColourMissingAKind) {
  Records r;
  r.store.AddSource("K/Big", Kind("Big", 4));
  // Kinds2 asks each colour for "Small" and "Big". Neither collection is faulty alone; the gap
  // shows only when the facade brings them together.
  r.store.AddSource("Kinds2", Asset("BottleDataCollection",
                                    {{"_bottleDatas", json::array({"K/Small1", "K/Big"})}}));
  r.store.AddSource("Settings/Settings Facade",
                    game_testing::Facade(
                        {{"_colorDataCollection", "Colors"}, {"_bottleDataCollection", "Kinds2"}}));
  r.store.ClearErrors();
  (void)r.store.LoadAny("Settings/Settings Facade");
  std::vector<std::string> messages;
  for (const auto& e : r.store.Errors()) {
    // Keeps only the errors placed on the colour collection field, so reports about other fields
    // do not affect the count.
    if (e.pointer == "/fields/_colorDataCollection") messages.push_back(e.message);
  }
  // A/Red lists Big; B/Red and A/red do not.
  ASSERT_EQ(messages.size(), 2u);
  // The messages follow the order of the colour collection, and each names the file of the colour
  // that lacks the kind.
  EXPECT_NE(messages[0].find("content/B/Red.json"), std::string::npos) << messages[0];
  EXPECT_NE(messages[1].find("content/A/red.json"), std::string::npos) << messages[1];
}
