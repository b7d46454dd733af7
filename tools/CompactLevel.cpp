/*
 * Reads a JSON level document into a CompactLevel, checking shapes, ranges and level-wide totals
 * on the way. Parse goes through the sections in turn and hands poses and layers to the two
 * helpers; an ObjectReader wraps each object with its path in the document, so that a complaint
 * can point at the exact entry. Running totals of bottles, layers, usable cells and tapes are
 * checked as they grow, not at the end. Code after a Fail call relies on it not returning.
 * Colours, bottle types and blockers stay plain names here and are not matched against one
 * another.
 */
#include "tools/CompactLevel.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "engine/data/JsonFields.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelLimits.h"
#include "tools/ObjectReader.h"

namespace tools {

using nlohmann::json;

namespace {

// The fallbacks for `fov` and `size` are the values a new Pose already holds, so the defaults live
// in the struct alone.
CompactLevel::Pose ReadPose(const ObjectReader& parent, std::string_view key) {
  ObjectReader r(parent.Require(key), parent.File(), parent.At(key),
                 {"position", "rotation", "fov", "size"});
  CompactLevel::Pose p;
  p.position = r.Vec3("position", {}, true, LevelLimits::kExtent);
  p.rotation = r.Vec3("rotation", {});
  p.fov = r.Float("fov", p.fov);
  p.size = r.Float("size", p.size);
  return p;
}

// `levelBottles` counts the level's bottles so far, so the level's cap holds as the layers are
// read.
CompactLevel::Layer ReadLayer(const json& node, const std::string& file, const std::string& pointer,
                              long long& levelBottles) {
  ObjectReader r(node, file, pointer, {"height", "locations", "groups", "bottles"});
  CompactLevel::Layer layer;
  layer.pointer = pointer;
  layer.height = r.FloatIn("height", 0, -LevelLimits::kExtent, LevelLimits::kExtent);
  const json& locations = r.List("locations", true, LevelLimits::kLocationsOnLayer);
  for (size_t i = 0; i < locations.size(); ++i) {
    // The index is added to the path, so a bad fourth location is reported at one ending in
    // "locations/3".
    layer.locations.push_back(r.Vector<2>(locations[i], r.At("locations") + "/" + std::to_string(i),
                                          LevelLimits::kExtent));
  }
  // The total is a reference shared by all layers of all platforms. If the cap were 40, a layer of
  // 25 bottles followed by one of 16 would fail in the second, at the entry that brought the total
  // to 41.
  const auto count = [&](long long more, const std::string& at) {
    levelBottles += more;
    if (levelBottles > LevelLimits::kBottles) {
      r.Fail(at, "the level has more than " + std::to_string(LevelLimits::kBottles) + " bottles");
    }
  };
  const json& groups = r.List("groups", false, LevelLimits::kBottles);
  for (size_t i = 0; i < groups.size(); ++i) {
    ObjectReader g(groups[i], file, r.At("groups") + "/" + std::to_string(i),
                   {"color", "bottleType", "amount"});
    // Each amount is at least 1 and itself capped at kBottles, so adding it to a total still
    // within the cap cannot overflow.
    layer.groups.push_back({g.String("color", "", true), g.String("bottleType", "", true),
                            g.Int("amount", 0, 1, true, LevelLimits::kBottles)});
    count(layer.groups.back().amount, g.At("amount"));
  }
  const json& bottles = r.List("bottles", false, LevelLimits::kBottles);
  // Bottles listed one by one add to those of the groups in the same layer. The whole list is
  // counted before its entries are read, so one that is too long fails early.
  count(static_cast<long long>(bottles.size()), r.At("bottles"));
  for (size_t i = 0; i < bottles.size(); ++i) {
    ObjectReader b(bottles[i], file, r.At("bottles") + "/" + std::to_string(i),
                   {"color", "bottleType", "name", "blockers"});
    CompactLevel::BottleConfig config;
    config.color = b.String("color", "", true);
    config.bottleType = b.String("bottleType", "", true);
    config.name = b.String("name", "");
    // The flag tells a missing "blockers" from an empty list: `[]` sets it and leaves no names,
    // while a missing key leaves it unset.
    if (b.Find("blockers")) {
      config.blockersAuthored = true;
      const json& names = b.List("blockers", true, LevelLimits::kBlockers);
      for (size_t k = 0; k < names.size(); ++k) {
        // The type is tested first because `get<std::string>` on another kind of value throws the
        // JSON library's own error, which lacks the file and path given here.
        if (!names[k].is_string() || names[k].get<std::string>().empty()) {
          b.Fail(b.At("blockers") + "/" + std::to_string(k), "expected a bottle's name");
        }
        config.blockers.push_back(names[k].get<std::string>());
      }
    }
    layer.bottles.push_back(std::move(config));
  }
  return layer;
}

}  // namespace

CompactLevel CompactLevel::Parse(const json& document, const std::string& file) {
  ObjectReader root(document, file, "",
                    {"name", "seed", "templates", "level", "camera", "tray", "platforms", "tapes"});
  CompactLevel level;
  level.file = file;
  level.name = root.String("name", "", true);
  // The lower bound of 0 keeps a negative seed from wrapping to a huge number in the cast.
  level.seed = static_cast<unsigned long long>(root.Int("seed", 0, 0));

  ObjectReader templates(root.Require("templates"), file, root.At("templates"),
                         {"bottle", "tape", "cell", "track", "bottleTapePieces"});
  level.templates.bottle = templates.String("bottle", "", true);
  level.templates.tape = templates.String("tape", "", true);
  level.templates.cell = templates.String("cell", "", true);
  level.templates.track = templates.String("track", "", true);
  const json& pieces = templates.List("bottleTapePieces", false, LevelLimits::kBottleTapePieces);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i].is_string() || pieces[i].get<std::string>().empty()) {
      templates.Fail(templates.At("bottleTapePieces") + "/" + std::to_string(i),
                     "expected a child path such as \"Pivot/Piece0\"");
    }
    level.templates.bottleTapePieces.push_back(pieces[i].get<std::string>());
  }

  // The section is optional. Without it `hasLevelRules` keeps its default, as do the fields below;
  // within it, each key left out keeps the struct's value.
  if (root.Find("level")) {
    level.hasLevelRules = true;
    ObjectReader l(root.Require("level"), file, root.At("level"),
                   {"levelType", "loseCondition", "moves", "timerSeconds", "loseConditionVisible",
                    "loseConditionReachable"});
    level.levelType =
        l.Name("levelType", level.levelType, {"None", "Tutorial", "Common", "Bonus", "Boss"});
    level.loseCondition = l.Name("loseCondition", level.loseCondition, {"Moves", "Time", "Other"});
    level.moves = l.Int("moves", level.moves, 0);
    level.timerSeconds = l.Int("timerSeconds", level.timerSeconds, 0);
    level.loseConditionVisible = l.Bool("loseConditionVisible", level.loseConditionVisible);
    level.loseConditionReachable = l.Bool("loseConditionReachable", level.loseConditionReachable);
  }

  ObjectReader camera(root.Require("camera"), file, root.At("camera"), {"initAp", "ap", "win"});
  level.initAp = ReadPose(camera, "initAp");
  level.ap = ReadPose(camera, "ap");
  level.win = ReadPose(camera, "win");

  ObjectReader tray(root.Require("tray"), file, root.At("tray"), {"cells"});
  const json& cells = tray.List("cells", true, LevelLimits::kCells);
  if (cells.empty()) tray.Fail(tray.At("cells"), "expected at least one cell");
  int usable = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    ObjectReader c(cells[i], file, tray.At("cells") + "/" + std::to_string(i),
                   {"position", "locked"});
    level.cells.push_back(
        {c.Vec3("position", {}, true, LevelLimits::kExtent), c.Bool("locked", false)});
    // Adds 1 for an unlocked cell and 0 for a locked one, so five cells with two locked count as
    // three. Locked cells are limited only by the length of the list.
    usable += !level.cells.back().locked;
    if (usable > LevelLimits::kUsableCells) {
      c.Fail(c.At("locked"),
             "more than " + std::to_string(LevelLimits::kUsableCells) + " usable cells");
    }
    // Comparing with earlier cells alone meets each pair once and blames the later cell. Positions
    // less than 0.001 apart count as the same, so 0.0005 fails and 0.01 passes.
    for (size_t k = 0; k < i; ++k) {
      if (glm::distance(level.cells[k].position, level.cells[i].position) < 1e-3f) {
        c.Fail(c.At("position"), "cell " + std::to_string(k) + " already sits there");
      }
    }
  }

  // Every platform must have a layer, so the cap on layers also serves as the cap on platforms.
  const json& platforms = root.List("platforms", true, LevelLimits::kLayers);
  if (platforms.empty()) root.Fail(root.At("platforms"), "expected at least one platform");
  // Both totals live outside the loop because their caps hold for the whole level, not for one
  // platform.
  long long bottles = 0;
  size_t layerCount = 0;
  for (size_t i = 0; i < platforms.size(); ++i) {
    std::string pp = root.At("platforms") + "/" + std::to_string(i);
    ObjectReader p(platforms[i], file, pp, {"position", "footprintRadius", "layers"});
    Platform platform;
    platform.position = p.Vec3("position", {}, false, LevelLimits::kExtent);
    platform.footprintRadius = p.Float("footprintRadius", platform.footprintRadius);
    // A radius of 0 is refused while kExtent itself is accepted.
    if (platform.footprintRadius <= 0 || platform.footprintRadius > LevelLimits::kExtent) {
      p.Fail(p.At("footprintRadius"),
             "expected a radius above 0 and at most " + ObjectReader::Number(LevelLimits::kExtent));
    }
    const json& layers = p.List("layers", true);
    if (layers.empty()) p.Fail(p.At("layers"), "expected at least one layer");
    // The count rises by the full list before any of its layers is read, so an excess is reported
    // without parsing them.
    layerCount += layers.size();
    if (layerCount > static_cast<size_t>(LevelLimits::kLayers)) {
      p.Fail(p.At("layers"),
             "the level has more than " + std::to_string(LevelLimits::kLayers) + " layers");
    }
    for (size_t k = 0; k < layers.size(); ++k) {
      platform.layers.push_back(
          ReadLayer(layers[k], file, p.At("layers") + "/" + std::to_string(k), bottles));
    }
    level.platforms.push_back(std::move(platform));
  }

  ObjectReader t(root.Require("tapes"), file, root.At("tapes"),
                 {"targetGroupSize", "shuffleOffset", "shufflesPerOffset", "wholeConfigShuffles",
                  "spacing", "headDistance", "groups", "order"});
  // A reference, so everything read below lands in `level` directly.
  Tapes& tapes = level.tapes;
  tapes.targetGroupSize = t.Int("targetGroupSize", tapes.targetGroupSize, 1);
  tapes.shuffleOffset = t.Int("shuffleOffset", tapes.shuffleOffset, 0);
  tapes.shufflesPerOffset = t.Int("shufflesPerOffset", tapes.shufflesPerOffset, 0);
  tapes.wholeConfigShuffles = t.Int("wholeConfigShuffles", tapes.wholeConfigShuffles, 0);
  tapes.spacing =
      t.FloatIn("spacing", tapes.spacing, LevelLimits::kMinSpacing, LevelLimits::kMaxSpacing);
  tapes.headDistance =
      t.FloatIn("headDistance", tapes.headDistance, -LevelLimits::kExtent, LevelLimits::kExtent);
  // As with blockers, the flag records that the key was written, even with an empty list; the
  // check against "order" below depends on it.
  if (t.Find("groups")) {
    tapes.groupsAuthored = true;
    const json& groups = t.List("groups", true, LevelLimits::kTapes);
    long long total = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
      ObjectReader g(groups[i], file, t.At("groups") + "/" + std::to_string(i), {"size", "color"});
      tapes.groups.push_back(
          {g.Int("size", 0, 1, true, LevelLimits::kTapes), g.String("color", "", true)});
      // Each size is capped on its own, but the sum needs a check too: with a cap of 100, groups
      // of 60 and 50 would each pass and fail together at the second.
      total += tapes.groups.back().size;
      if (total > LevelLimits::kTapes) {
        g.Fail(g.At("size"),
               "the line has more than " + std::to_string(LevelLimits::kTapes) + " tapes");
      }
    }
  }
  const json& order = t.List("order", false, LevelLimits::kTapes);
  // A missing "order" also reads as an empty list, so Find is needed to refuse only one written
  // out empty. After this, an empty `tapes.order` means the key was absent.
  if (t.Find("order") && order.empty()) t.Fail(t.At("order"), "expected at least one tape");
  for (size_t i = 0; i < order.size(); ++i) {
    if (!order[i].is_string() || order[i].get<std::string>().empty()) {
      t.Fail(t.At("order") + "/" + std::to_string(i), "expected a colour name");
    }
    tapes.order.push_back(order[i].get<std::string>());
  }
  // Having neither is accepted here. The flag is tested rather than the number of groups, so an
  // empty "groups" beside an order fails as well.
  if (!tapes.order.empty() && tapes.groupsAuthored) {
    t.Fail(t.At("order"), "a fixed order and tape groups exclude each other");
  }
  return level;
}

}  // namespace tools
