/*
 * Loads a small level's JSON, spoils one value per case, builds the tree and checks that the build
 * reports a fault of the expected field. The helpers return pointers and references into the
 * loaded document, so an edit lands in the very tree that is built next. Both builds of a case
 * record their errors in the one asset store, and the file name given to each build tells them
 * apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/data/AssetStore.h"
#include "engine/data/TreeBuilder.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

using nlohmann::json;

namespace {

// The node with that id, searched depth first.
json* NodeWithId(json& node, const std::string& id) {
  if (node.value("id", "") == id) return &node;
  if (auto c = node.find("children"); c != node.end()) {
    for (json& child : *c) {
      if (json* found = NodeWithId(child, id)) return found;
    }
  }
  return nullptr;
}

json* NodeWithComponent(json& node, const std::string& type) {
  // value() returns a copy of the component list, so the match is reported as the node itself; a
  // pointer to c would dangle.
  for (const json& c : node.value("components", json::array())) {
    if (c.value("type", "") == type) return &node;
  }
  if (auto c = node.find("children"); c != node.end()) {
    for (json& child : *c) {
      if (json* found = NodeWithComponent(child, type)) return found;
    }
  }
  return nullptr;
}

// Returns a reference into the document, so assigning through it changes the level. The first
// component of the type wins, and a node without one throws, as there is nothing to refer to.
json& ComponentFields(json& node, const std::string& type) {
  for (json& c : node["components"]) {
    if (c["type"] == type) return c["fields"];
  }
  throw std::runtime_error("no " + type);
}

// Level values that leave a level that cannot be finished: the build of the level template
// reports each, naming the field in the level's file.
TEST(LevelContentCheckTest, SoftLockingValuesAreFaultsOfTheirField) {
  // pointerEnd is only the tail of the JSON pointer, which keeps a case independent of where its
  // node sits in the tree.
  struct Case {
    const char* what;
    std::function<void(json& root)> edit;
    const char* pointerEnd;
    const char* words;
  };
  // The id must exist in the level, since the search result is dereferenced unchecked. Missing
  // override objects are created on the way by operator[].
  auto bottle = [](json& root, const char* id) -> json& {
    return (*NodeWithId(root, id))["overrides"]["#Bottle"];
  };
  // The circle of two writes only one half, p0l1b0 waiting for p0l0b0; the level must already hold
  // the other half.
  const Case cases[] = {
      {"a bottle waiting for itself",
       [&](json& r) { bottle(r, "p0l0b0")["_dependentOn"] = {"p0l0b0"}; },
       "/overrides/#Bottle/_dependentOn", "waits for itself"},
      {"two bottles waiting for each other",
       [&](json& r) { bottle(r, "p0l1b0")["_dependentOn"] = {"p0l0b0"}; },
       "/overrides/#Bottle/_dependentOn", "waits for itself"},
      {"no colour", [&](json& r) { bottle(r, "p0l0b0")["_colorData"] = nullptr; },
       "/overrides/#Bottle/_colorData", "needs a colour"},
      {"a colour without the kind's materials",
       [&](json& r) {
         // The name changes along with the data, because a name that is not the colour's is a
         // fault of its own, as the next case shows.
         bottle(r, "p0l0b0")["_colorData"] = "Test/Colors/Bare";
         bottle(r, "p0l0b0")["_colorName"] = "Bare";
       },
       "/overrides/#Bottle/_colorData", "no materials for bottle kind \"Regular\""},
      {"an unknown colour name", [&](json& r) { bottle(r, "p0l0b0")["_colorName"] = "Purple"; },
       "/overrides/#Bottle/_colorName", "\"Purple\" is not the colour"},
      {"an absurd capacity", [&](json& r) { bottle(r, "p0l0b0")["_capacity"] = 100000; },
       "/overrides/#Bottle/_capacity", "from 1 to 64"},
      {"a capacity unlike the kind's", [&](json& r) { bottle(r, "p0l0b0")["_capacity"] = 2; },
       "/overrides/#Bottle/_capacity", "the kind's capacity 3"},
      {"a tape without colour",
       [&](json& r) { (*NodeWithId(r, "tape0"))["overrides"]["#Tape"]["_colorData"] = nullptr; },
       "/overrides/#Tape/_colorData", "needs a colour"},
      {"the same tape twice in the line",
       [&](json& r) {
         json& tapes = ComponentFields(*NodeWithComponent(r, "TapesLine"), "TapesLine")["_tapes"];
         // The list keeps its length: A, B, C becomes A, A, C, so the repeat is found at index 1.
         tapes[1] = tapes[0];
       },
       "/_tapes/1", "already in the line at 0"},
      {"tapes out of line order",
       [&](json& r) {
         json& tapes = ComponentFields(*NodeWithComponent(r, "TapesLine"), "TapesLine")["_tapes"];
         // Only the references trade places, not the tapes: A, B becomes B, A, and the fault falls
         // on entry 1.
         std::swap(tapes[0], tapes[1]);
       },
       "/_tapes/1", "behind the one before it"},
      {"a tape group of no tapes",
       [&](json& r) {
         ComponentFields(*NodeWithComponent(r, "TapesLine"),
                         "TapesLine")["_groupConfigs"][0]["Size"] = -3;
       },
       "/_groupConfigs/0/Size", "from 1 to"},
      {"two tray cells at one place",
       [&](json& r) {
         (*NodeWithId(r, "cell1"))["transform"] = (*NodeWithId(r, "cell0"))["transform"];
       },
       "/_trayCells/1", "sits where cell 0 is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TestWorld w;
    testing_support::LogCapture quiet;
    game_testing::ScopedSettingsStore settings(w.assets.get());
    auto doc = w.assets->ReadJson("Levels/Small");
    ASSERT_TRUE(doc);
    auto bare = w.assets->ReadJson("Settings/Colors/Red");
    ASSERT_TRUE(bare);
    (*bare)["fields"]["_bottleTypeToMaterials"].erase(0);  // keeps only Tall
    // Has to be registered before the edited tree is built, since one case refers to this path.
    w.assets->AddSource("Test/Colors/Bare", *bare);
    {
      // The unedited level must build without errors first, otherwise a fault found later might
      // not come from the edit.
      engine::TreeBuilder clean(*w, *w.assets);
      clean.Build((*doc)["fields"]["root"], nullptr, "small", "/fields/root", 0);
      clean.Finish(false);
      ASSERT_EQ(clean.ErrorCount(), 0) << w.assets->Errors().front().ToString();
    }
    c.edit((*doc)["fields"]["root"]);
    engine::TreeBuilder builder(*w, *w.assets);
    builder.Build((*doc)["fields"]["root"], nullptr, "broken", "/fields/root", 0);
    builder.Finish(false);
    bool said = false;
    for (const auto& e : w.assets->Errors()) {
      const std::string end = c.pointerEnd;
      // One matching error is enough, and others may accompany it. The size test comes first
      // because the unsigned subtraction would wrap on a shorter pointer; for "/_tapes/1", 9
      // characters, a 40 character pointer is compared from 31.
      said |= e.file == "broken" && e.pointer.size() >= end.size() &&
              e.pointer.compare(e.pointer.size() - end.size(), end.size(), end) == 0 &&
              e.message.find(c.words) != std::string::npos;
    }
    EXPECT_TRUE(said) << (w.assets->Errors().empty() ? "no fault"
                                                     : w.assets->Errors().front().ToString());
  }
}

}  // namespace
