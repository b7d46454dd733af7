/*
 * Builds small boards for the tests out of JSON nodes shaped like level content, and offers the
 * moves a player makes on them. The node functions return plain JSON whose fields point at other
 * nodes by id; Build turns a whole tree into live objects, and Find gets components back by name.
 * TrayFixture joins these: it lays out cells, bottles and tapes, starts the level and records the
 * tray's fill counts. Send reserves a cell without any motion, while Tap and Tie start the real
 * animations, so a test has to step the world before their results arrive.
 */
#pragma once
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "game/board/BaseTray.h"
#include "game/board/Bottle.h"
#include "game/board/BottlesPlatform.h"
#include "game/board/Tape.h"
#include "game/board/TapesLine.h"
#include "game/board/TrayCell.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"
#include "tools/GreedyTapper.h"

namespace board_testing {

using nlohmann::json;

// There is no mesh and no starting weight: the tests look at the weights, materials and enabled
// flags that the game sets on the renderer.
inline json Skinned(const std::string& name, const std::string& id) {
  return {{"name", name},
          {"id", id},
          {"components", json::array({{{"type", "SkinnedMeshRenderer"},
                                       {"fields",
                                        {{"_mesh", nullptr},
                                         {"_materials", json::array()},
                                         {"_blendShapeWeights", json::array()}}}}})}};
}

// A platform layer node holding the given bottle nodes, its instances in their order.
inline json LayerNode(const std::string& id, const json& bottles) {
  json ids = json::array();
  // Each bottle node must carry an "id"; reading a missing key from a const json object is
  // undefined.
  for (const auto& b : bottles) ids.push_back(b["id"]);
  return {{"name", id},
          {"id", id},
          {"children", bottles},
          {"components",
           json::array({{{"type", "BottlesPlatformLayer"},
                         {"fields",
                          {{"_bottleGroupsConfigHolder", {{"BottleGroupsConfigs", json::array()}}},
                           {"_bottlesConfigHolder", {{"BottlesConfigs", json::array()}}},
                           {"_bottlesLocations", nullptr},
                           {"_bottlesInstances", ids}}}}})}};
}

// A bottle node of a shipped colour and kind with its body, `pieces` tape pieces (blend
// range 80 to 20), a collider on `layer`, and capacity as given (set-up would take it
// from the kind).
inline json BottleNode(const std::string& id, const std::string& color, int capacity,
                       json dependentOn = json::array(), const std::string& kind = "Regular",
                       int pieces = 4, int layer = 8) {
  // BottleTest edits this node by position: children[1] must stay Squirt and components[2] must
  // stay the Bottle component. Ids start with the bottle's own id so that several bottles fit in
  // one tree, but names such as "Body" repeat, and a search by name from the level root gives the
  // first bottle's.
  json children = json::array({{{"name", "Mark"}, {"id", id + "mark"}},
                               {{"name", "Squirt"}, {"id", id + "squirt"}},
                               {{"name", "TapeDestination"}, {"id", id + "dest"}},
                               {{"name", "Halo"}, {"id", id + "halo"}}});
  // The body and the tape pieces sit under the pivot, so scaling the pivot scales them together
  // while the destination, mark and halo stay outside it.
  json pivot = {{"name", "Pivot"}, {"id", id + "pivot"}, {"children", json::array()}};
  pivot["children"].push_back(Skinned("Body", id + "body"));
  json blends = json::array();
  // Piece nodes and blend entries are added in the same order, so entry i refers to "Piece" i.
  // Ties switch the pieces on from 0 upwards.
  for (int i = 0; i < pieces; ++i) {
    const std::string piece = id + "piece" + std::to_string(i);
    pivot["children"].push_back(Skinned("Piece" + std::to_string(i), piece));
    blends.push_back({{"Renderer", piece}, {"BlendRange", {{"From", 80}, {"To", 20}}}});
  }
  children.push_back(pivot);
  // The collider, the referer and the bottle share this node, which is why their fields refer to
  // the plain id. One renderer entry is written, for `kind`; a test that changes the bottle to
  // another kind must add an entry for it first. The animator is null, so no clip plays and a test
  // has to invoke the clip's events itself.
  return {{"name", id},
          {"id", id},
          {"layer", layer},
          {"children", children},
          {"components",
           json::array({{{"type", "BoxCollider"},
                         {"fields", {{"_center", {0, 0.5, 0}}, {"_size", {0.6, 1, 0.6}}}}},
                        {{"type", "BottleReferer"}, {"fields", {{"_bottle", id}}}},
                        {{"type", "Bottle"},
                         {"fields",
                          {{"_dependentOn", dependentOn},
                           {"_animator", nullptr},
                           {"_collider", id},
                           {"_scalePivot", id + "pivot"},
                           {"_bottleTypeToRenderers",
                            json::array({{{"BottleType", kind},
                                          {"Renderer", id + "body"},
                                          {"BottleSquirtVfxContainer", id + "squirt"}}})},
                           {"_currentBottleTypeRenderer", id + "body"},
                           {"_tapeRenderer", nullptr},
                           {"_tapeBlends", blends},
                           {"_colorName", color},
                           {"_colorData", "Settings/Colors/" + color},
                           {"_bottleType", kind},
                           {"_bottleData", "Settings/Bottles/" + kind},
                           {"_capacity", capacity},
                           {"_tapeDestinationLocation", id + "dest"},
                           {"_takeOffAnimationsAmount", 3},
                           {"_exclamationMark", id + "mark"},
                           {"_bottleSquirtVfxContainer", nullptr},
                           {"_blockerHalo", id + "halo"}}}}})}};
}

// A tape of a shipped colour, off any track.
inline json TapeNode(const std::string& id, const std::string& color, float length = 0) {
  // The renderer field holds the tape's own id because both components are on this one node.
  return {{"name", id},
          {"id", id},
          {"components", json::array({{{"type", "SkinnedMeshRenderer"},
                                       {"fields",
                                        {{"_mesh", nullptr},
                                         {"_materials", json::array()},
                                         {"_blendShapeWeights", json::array()}}}},
                                      {{"type", "Tape"},
                                       {"fields",
                                        {{"_renderer", id},
                                         {"_colorName", color},
                                         {"_colorData", "Settings/Colors/" + color},
                                         {"_splineFollower", nullptr},
                                         {"_length", length}}}}})}};
}

// A blank, centred 3D label 0.4 units tall (a cell's or the belt's counter).
inline json Label3D() {
  // This is a component entry, not a node; it has to be put in some node's component list, as
  // CellNode does for its Label child.
  return {{"type", "TextLabel3D"},
          {"fields",
           {{"_text", ""},
            {"_color", {1, 1, 1}},
            {"_size", 0.4},
            {"_alignment", "Center"},
            {"_font", "Fonts/Mplus1-Black"},
            {"_outlineWidth", 0},
            {"_outlineColor", {0, 0, 0, 1}}}}};
}

inline json CellNode(const std::string& id, bool locked) {
  // The order of the children matters: BaseTrayTest reads Unlocked as child 0 and Locked as child
  // 1 to see which look is switched on.
  return {
      {"name", id},
      {"id", id},
      {"children",
       json::array(
           {{{"name", "Unlocked"}, {"id", id + "on"}},
            {{"name", "Locked"}, {"id", id + "off"}},
            {{"name", "Destination"}, {"id", id + "dest"}},
            {{"name", "Label"}, {"id", id + "label"}, {"components", json::array({Label3D()})}}})},
      {"components", json::array({{{"type", "TrayCell"},
                                   {"fields",
                                    {{"_visible", true},
                                     {"_locked", locked},
                                     {"_unlockedVisual", id + "on"},
                                     {"_lockedVisual", id + "off"},
                                     {"_bottleDestinationLocation", id + "dest"},
                                     {"_capacityText", id + "label"}}}}})}};
}

// The greedy player's choices, for tests that tap like a person.
inline std::vector<game::Bottle*> FreeBottles(const game::TapesLine& line) {
  // Asks the same tapper the tools use, so a test's idea of a free bottle cannot drift from
  // theirs.
  return tools::GreedyTapper::FreeBottles(line);
}
inline game::Bottle* NextBottle(const game::BaseTray& tray, const game::TapesLine& line) {
  return tools::GreedyTapper::NextBottle(tray, line);
}

// Builds a tree from a node in the world and returns its root.
inline engine::Object* Build(engine::World& world, json root) {
  engine::Template t;
  t.Root() = std::move(root);
  return world.Instantiate(t);
}

// The component of type T on the descendant (or root) of that name.
template <class T>
T* Find(engine::Object* root, const std::string& name) {
  // Searches depth first. A node whose name matches ends the search of its own branch even if it
  // lacks a T, and the search then goes on with the next sibling. The result is null when nothing
  // fits, which tests also use to see that an object is gone.
  if (root->Name() == name) return root->GetComponent<T>();
  for (engine::Transform* child : root->GetTransform().Children()) {
    if (T* t = Find<T>(&child->GetObject(), name)) return t;
  }
  return nullptr;
}

// A tray of cells c0..c(n-1) (the ones listed in `locked` start locked) and a few bottles
// b0..b3, all on one level root.
class TrayFixture {
 public:
  // With three arguments, an empty `{}` in second place would suit both constructors, so tests
  // that want no bottles write std::vector<int>{} there.
  explicit TrayFixture(int cells, std::vector<int> locked = {},
                       std::vector<std::pair<std::string, int>> bottles = {{"Red", 3},
                                                                           {"Red", 3},
                                                                           {"Blue", 2},
                                                                           {"Red", 1}})
      : settings(w.assets.get()) {
    Build(cells, locked, bottles, {});
  }
  // For tests that need tapes; every cell starts unlocked.
  TrayFixture(int cells, std::vector<std::pair<std::string, int>> bottles,
              std::vector<std::string> tapes)
      : settings(w.assets.get()) {
    Build(cells, {}, bottles, tapes);
  }
  void Build(int cells, const std::vector<int>& locked,
             const std::vector<std::pair<std::string, int>>& bottles,
             const std::vector<std::string>& tapes) {
    // Cells are listed in index order, which is the order the tray offers them and unlocks them
    // in.
    json cellNodes = json::array(), refs = json::array();
    for (int i = 0; i < cells; ++i) {
      bool isLocked = std::find(locked.begin(), locked.end(), i) != locked.end();
      cellNodes.push_back(CellNode("c" + std::to_string(i), isLocked));
      refs.push_back("c" + std::to_string(i));
    }
    json children = json::array(
        {{{"name", "Tray"},
          {"children", cellNodes},
          {"components",
           json::array({{{"type", "BaseTray"}, {"fields", {{"_trayCells", refs}}}}})}}});
    for (size_t i = 0; i < bottles.size(); ++i) {
      children.push_back(BottleNode("b" + std::to_string(i), bottles[i].first, bottles[i].second));
    }
    for (size_t i = 0; i < tapes.size(); ++i) {
      children.push_back(TapeNode("t" + std::to_string(i), tapes[i]));
    }
    // Qualified because the member Build hides the free function of the same name.
    root = board_testing::Build(*w, {{"name", "Level"}, {"children", children}});
    tray = Find<game::BaseTray>(root, "Tray");
    // Subscribed before the first frame, so a count sent during start-up would be recorded too.
    // The callback holds this fixture's address; the fixture cannot be copied or moved because its
    // settings member cannot.
    tray->FilledCellsUpdatedEvent.Subscribe([this](int n) { filled.push_back(n); });
    // One frame runs between building the tree and starting the level, so each test begins with
    // both behind it.
    w.Step();
    tray->LevelStarted();
  }
  // Cell, B and T search the tree again on each call, so T(0) gives null once that tape has been
  // destroyed.
  game::TrayCell* Cell(int i) { return Find<game::TrayCell>(root, "c" + std::to_string(i)); }
  game::Bottle* B(int i) { return Find<game::Bottle>(root, "b" + std::to_string(i)); }
  game::Tape* T(int i) { return Find<game::Tape>(root, "t" + std::to_string(i)); }
  std::string Next() {
    game::TrayCell* c = tray->GetCellToPreoccupy();
    return c ? c->GetObject().Name() : "none";
  }
  // Names in the tray's slot order with single spaces between them, such as "b3 b1 b2"; an empty
  // tray gives an empty string.
  std::string OnTray() {
    std::string s;
    for (auto& b : tray->BottlesOnTray()) s += (s.empty() ? "" : " ") + b->GetObject().Name();
    return s;
  }
  // A tap: reserve the next cell for the bottle, which is shown in it from then on.
  game::TrayCell* Send(int bottle) {
    // Needs a cell that can be reserved: a null one is used two lines further down. The bottle
    // still counts as on its way until the test calls OccupyCell.
    game::TrayCell* c = tray->GetCellToPreoccupy();
    tray->PreoccupyCell(c, B(bottle));
    c->BecomeOccupied(B(bottle)->Capacity(), B(bottle)->ColorData()->Color(), B(bottle));
    return c;
  }
  // What the player's tap does with a free bottle.
  game::TrayCell* Tap(int bottle) {
    game::TrayCell* c = tray->GetCellToPreoccupy();
    tray->PreoccupyCell(c, B(bottle));
    // The cell becomes occupied when the jump completes, not at the tap, so until enough time has
    // been stepped the tray offers the bottle no tapes. Unlike Send, nothing is shown in the cell
    // here, because Move does that itself.
    B(bottle)->Move(c).OnComplete([this, c] { tray->OccupyCell(c); });
    return c;
  }
  // What the player's tying step does with a tape: the bottle it went to, or null.
  game::Bottle* Tie(game::Tape* tape) {
    // When no waiting bottle fits, the tape is left untouched and can be offered again later.
    game::Bottle* b = tray->FindBottleOfColor(tape->ColorData());
    if (!b) return nullptr;
    // The callback frees the cell once the full bottle is done with it, well after this call
    // returns.
    b->TieTape(tape, [this](game::TrayCell* c) { tray->FreeCellOccupation(c); });
    // The remaining capacity drops at the tie, before the tape has landed. With capacity 2 the
    // first tie leaves 1 and does nothing here; the second leaves 0 and prereleases the cell at
    // once.
    if (b->LeftCapacity() == 0) tray->PrereleaseCell(b);
    return b;
  }

  // Must be declared before `settings`: members are built in this order and destroyed in reverse,
  // so the settings root gets its asset store from a finished world and lets go of it before that
  // world is destroyed.
  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings;
  engine::Object* root = nullptr;
  game::BaseTray* tray = nullptr;
  // One entry for each fill event, holding the count it sent, so repeated or extra events are
  // visible as well as wrong numbers.
  std::vector<int> filled;
};

}  // namespace board_testing
