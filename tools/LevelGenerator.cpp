/*
 * Turns a parameter file into a playable compact level by drawing boards until the solver accepts
 * one. Parse checks the parameters once and fixes the platforms' places. Each attempt then has
 * Board draw colours and kinds and Design add hand-set blockers and the tape line, after which
 * Generate solves the result and compares its random-win share with the band. A single random
 * engine, seeded from the parameters, runs through all these steps and on into the next attempt,
 * so adding, dropping or reordering a draw changes every level made after it.
 */
#include "tools/LevelGenerator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/data/OutputFile.h"
#include "tools/BottlesOver.h"
#include "tools/CompactLevel.h"
#include "tools/GeneratorBlockers.h"
#include "tools/GeneratorLayers.h"
#include "tools/GeneratorTapes.h"
#include "tools/JsonFile.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelCatalog.h"
#include "tools/LevelLayout.h"
#include "tools/LevelLimits.h"
#include "tools/ObjectReader.h"
#include "tools/SolveRun.h"

namespace tools {

namespace {

constexpr float kLayerHeight = 1.9f;
constexpr float kMaxPlatformOffset = 100;
// Each attempt may search the solver's whole budget.
constexpr int kMaxAttempts = 10000;
// Bottles stand no nearer the tray than this (their centres' z), so a deep board never
// reaches over the cells; a board that would is moved back whole.
constexpr float kFrontZ = -0.5f;
// Caps how many entries "tapeRuns" may have; the length of each run is capped apart from this, by
// LevelLimits::kCapacity.
constexpr int kMaxRunLengths = 16;

// The parameters after checking. Parse fills it, and the attempts share it unchanged, so platform
// places and bottle locations are the same in each attempt; colours, kinds, links and runs are
// what the draws vary.
struct Parsed {
  std::string name;
  unsigned long long seed = 0;
  std::string levelType = "Common";
  std::vector<std::string> colors;
  std::vector<std::string> kinds;
  struct Platform {
    glm::vec3 position{0.0f};
    std::vector<GeneratorLayer> layers;
  };
  std::vector<Platform> platforms;
  GeneratorArrangement arrangement;
  int cells = 5;
  int lockedCells = 0;
  int tapeGroupSize = 3;
  GeneratorTapes tapes;
  bool runsAsked = false;
  GeneratorBlockers blockers;
  std::string loseCondition = "Other";
  int moves = 0;
  int timerSeconds = 0;
  float randomMin = 0, randomMax = 1;
  int attempts = 50;
};

void ReadArrangement(const ObjectReader& r, Parsed& p) {
  const json* node = r.Find("arrangement");
  if (!node) return;
  ObjectReader a(*node, r.File(), r.At("arrangement"), {"style", "gap", "depth"});
  p.arrangement.style = a.Name("style", "row", {"row", "staggered"});
  p.arrangement.gap = a.FloatIn("gap", p.arrangement.gap, 0, kMaxPlatformOffset);
  p.arrangement.depth =
      a.FloatIn("depth", p.arrangement.depth, -kMaxPlatformOffset, kMaxPlatformOffset);
}

void ReadTapes(const ObjectReader& r, Parsed& p) {
  p.tapeGroupSize = r.Int("tapeGroupSize", 3, 1, false, LevelLimits::kTapes);
  const json& runs = r.List("tapeRuns", false, kMaxRunLengths);
  if (r.Find("tapeRuns") && runs.empty()) r.Fail(r.At("tapeRuns"), "expected at least one length");
  for (size_t i = 0; i < runs.size(); ++i) {
    const std::string at = r.At("tapeRuns") + "/" + std::to_string(i);
    // The range is checked on the wide integer before the value is narrowed to int, so a huge
    // number is refused instead of wrapping into the allowed range.
    if (!runs[i].is_number_integer() || runs[i].get<long long>() < 1 ||
        runs[i].get<long long>() > LevelLimits::kCapacity) {
      r.Fail(at, "expected a run length from 1 to " + std::to_string(LevelLimits::kCapacity) +
                     ", got " + ObjectReader::Brief(runs[i]));
    }
    p.tapes.runs.push_back(runs[i].get<int>());
  }
  p.runsAsked = !p.tapes.runs.empty();
  // Keeps the run list from ever being empty. A level with hand blockers but no "tapeRuns" still
  // reaches the end of Design, which dereferences the largest run. runsAsked remembers that this
  // single length was not asked for.
  if (!p.runsAsked) p.tapes.runs = {p.tapeGroupSize};
  p.tapes.order = r.Name("tapeOrder", p.tapes.order,
                         {"shuffled", "alternating", "interleaved", "deepFirst", "topFirst"});
  p.tapes.headRuns = r.Int("headRuns", p.tapes.headRuns, 1, false, LevelLimits::kTapes);
}

void ReadBlockers(const ObjectReader& r, Parsed& p) {
  const json* node = r.Find("handBlockers");
  if (!node) return;
  ObjectReader b(*node, r.File(), r.At("handBlockers"), {"links", "pattern"});
  p.blockers.links = b.Int("links", 1, 1, true, LevelLimits::kBottles);
  p.blockers.pattern = b.Name("pattern", p.blockers.pattern, {"random", "chain", "across"});
  // Counts the platforms already parsed, so ReadBlockers has to run after Parse has filled
  // p.platforms.
  if (p.blockers.pattern == "across" && p.platforms.size() < 2)
    b.Fail(b.At("pattern"), "\"across\" links bottles of two platforms: expected two or more");
}

// Places every platform (its arrangement, then its own position), and keeps the board off
// the tray and its platforms off each other.
void PlacePlatforms(const ObjectReader& r, Parsed& p) {
  std::vector<std::vector<GeneratorLayer>> layers;
  for (const auto& platform : p.platforms) layers.push_back(platform.layers);
  // Needs the platforms and the arrangement read first. The centres it returns are added to each
  // platform's own position, so "position" works as an offset from the arranged place.
  const auto centres = ArrangePlatforms(p.arrangement, layers);
  float front = kFrontZ;
  for (size_t i = 0; i < p.platforms.size(); ++i) {
    p.platforms[i].position += centres[i];
    for (const auto& layer : p.platforms[i].layers) {
      for (const auto& at : layer.locations)
        front = std::min(front, p.platforms[i].position.z + at.y);
    }
  }
  // A location's y counts as depth along world z. If the nearest bottle stands at z -1.2, every
  // platform moves by -0.5 + 1.2 = 0.7, which brings that bottle to -0.5 and keeps the platforms'
  // distances from each other.
  if (front < kFrontZ) {
    for (auto& platform : p.platforms) platform.position.z += kFrontZ - front;
  }
  for (size_t i = 0; i < p.platforms.size(); ++i) {
    for (size_t k = 0; k < i; ++k) {
      for (const auto& a : p.platforms[i].layers) {
        for (const auto& b : p.platforms[k].layers) {
          for (const auto& x : a.locations) {
            for (const auto& y : b.locations) {
              // Brings platform i's locations into platform k's frame, using x and z only: layers
              // at different heights are compared as well, and raising a platform doesn't clear an
              // overlap. The small tolerance lets bottles that just touch pass despite rounding.
              const glm::vec3 d = p.platforms[i].position - p.platforms[k].position;
              if (glm::distance(x + glm::vec2(d.x, d.z), y) < 2 * kGeneratorFootprint - 1e-4f) {
                r.Fail(r.At("platforms") + "/" + std::to_string(i),
                       "its bottles overlap those of platform " + std::to_string(k) +
                           ": move it or use an \"arrangement\"");
              }
            }
          }
        }
      }
    }
  }
}

// Reads and checks everything before any level is drawn, so bad parameters fail at once with the
// path of the field. The order matters: platforms come before the arrangement, the placing and the
// blockers, which all use them, and the bottle count is complete before the colours are checked
// against it.
Parsed Parse(const json& params, const std::string& file, const LevelCatalog& catalog) {
  ObjectReader r(
      params, file, "",
      {"name", "seed", "levelType", "colors", "bottleKinds", "platforms", "arrangement", "cells",
       "lockedCells", "tapeGroupSize", "tapeRuns", "tapeOrder", "headRuns", "handBlockers",
       "loseCondition", "moves", "timerSeconds", "randomWin", "attempts"});
  Parsed p;
  p.name = r.String("name", "", true);
  p.seed = static_cast<unsigned long long>(r.Int("seed", 0, 0));
  p.levelType = r.Name("levelType", p.levelType, {"Common", "Bonus", "Boss", "Tutorial"});
  p.colors = ReadCatalogNames(r, "colors", catalog, true);
  p.kinds = ReadCatalogNames(r, "bottleKinds", catalog, false);
  // Every layer holds a bottle, so the bottle cap bounds the lists before they are read.
  const json& platforms = r.List("platforms", true, LevelLimits::kBottles);
  if (platforms.empty()) r.Fail(r.At("platforms"), "expected at least one platform");
  int bottles = 0;
  for (size_t i = 0; i < platforms.size(); ++i) {
    const std::string pp = r.At("platforms") + "/" + std::to_string(i);
    ObjectReader pr(platforms[i], file, pp, {"position", "layers"});
    Parsed::Platform platform;
    platform.position = pr.Vec3("position", {}, false, kMaxPlatformOffset);
    const json& layers = pr.List("layers", true, LevelLimits::kBottles);
    if (layers.empty()) pr.Fail(pr.At("layers"), "expected at least one layer");
    // One entry of the list may yield several layers, all appended in order. The running bottle
    // count goes through each call, across layers and platforms alike.
    for (size_t k = 0; k < layers.size(); ++k) {
      for (auto& layer : ReadGeneratorLayer(
               layers[k], file, pr.At("layers") + "/" + std::to_string(k), bottles, catalog))
        platform.layers.push_back(std::move(layer));
    }
    p.platforms.push_back(std::move(platform));
  }
  ReadArrangement(r, p);
  PlacePlatforms(r, p);
  p.cells = r.Int("cells", p.cells, 1);
  if (p.cells > 7) r.Fail(r.At("cells"), "expected at most 7 cells");
  p.lockedCells = r.Int("lockedCells", 0, 0);
  // Leaves at least one cell open from the start.
  if (p.lockedCells >= p.cells)
    r.Fail(r.At("lockedCells"), "expected fewer locked cells than cells");
  ReadTapes(r, p);
  ReadBlockers(r, p);
  p.loseCondition = r.Name("loseCondition", p.loseCondition, {"Moves", "Time", "Other"});
  p.moves = r.Int("moves", 0, 0);
  p.timerSeconds = r.Int("timerSeconds", 0, 0);
  // Without a band the limits stay at 0 and 1. The two ends may be equal, but the lowest may not
  // exceed the highest.
  if (const json* band = r.Find("randomWin")) {
    if (!band->is_array() || band->size() != 2 || !(*band)[0].is_number() ||
        !(*band)[1].is_number() || (*band)[0].get<double>() > (*band)[1].get<double>()) {
      r.Fail(r.At("randomWin"), "expected [lowest, highest] shares from 0 to 1");
    }
    p.randomMin = (*band)[0].get<float>();
    p.randomMax = (*band)[1].get<float>();
  }
  p.attempts = r.Int("attempts", p.attempts, 1, false, kMaxAttempts);
  // PlaceColors puts each listed colour on the board once before drawing the rest, which needs at
  // least as many places as colours.
  if (static_cast<int>(p.colors.size()) > bottles) {
    r.Fail(r.At("colors"),
           "expected at most one colour per bottle: " + std::to_string(p.colors.size()) +
               " colours for " + std::to_string(bottles) + " bottles");
  }
  return p;
}

json Pose(glm::vec3 position, glm::vec3 rotation, float fov) {
  return {{"position", {position.x, position.y, position.z}},
          {"rotation", {rotation.x, rotation.y, rotation.z}},
          {"fov", fov},
          {"size", 6}};
}

int BottleCount(const Parsed& p) {
  int count = 0;
  for (const auto& platform : p.platforms) {
    for (const auto& layer : platform.layers) count += static_cast<int>(layer.locations.size());
  }
  return count;
}

// One colour per bottle place: every asked colour at least once, the rest drawn, all
// shuffled. Drawing every place alone leaves a colour out of many a small board.
std::vector<std::string> PlaceColors(const Parsed& p, std::mt19937_64& random) {
  const auto count = static_cast<size_t>(BottleCount(p));
  // With 3 colours and 8 places, the list starts with the 3, draws 5 more and is then shuffled.
  // There must be at least one colour, since the size less one would wrap around at zero.
  std::vector<std::string> colors(p.colors.begin(), p.colors.end());
  std::uniform_int_distribution<size_t> any(0, p.colors.size() - 1);
  while (colors.size() < count) colors.push_back(p.colors[any(random)]);
  std::shuffle(colors.begin(), colors.end(), random);
  return colors;
}

// Builds the level's JSON from the fixed places and fresh draws. The seed is only written into the
// level; the draws here come from the engine passed in.
json Board(const Parsed& p, std::mt19937_64& random, unsigned long long seed, int timerSeconds) {
  auto pick = [&random](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
  };
  // Colours are drawn for the whole board before any kind. `place` then hands them out by
  // platform, layer and location, the same order in which Design numbers the bottles.
  const std::vector<std::string> colors = PlaceColors(p, random);
  size_t place = 0;
  json platforms = json::array();
  for (const auto& platform : p.platforms) {
    json layers = json::array();
    for (size_t l = 0; l < platform.layers.size(); ++l) {
      json locations = json::array(), bottles = json::array();
      const auto& layer = platform.layers[l];
      for (const auto& at : layer.locations) {
        locations.push_back({at.x, at.y});
        // A layer's own kinds take the place of the level's list; the level's list serves only
        // layers that name none.
        bottles.push_back({{"color", colors[place++]},
                           {"bottleType", pick(layer.kinds.empty() ? p.kinds : layer.kinds)}});
      }
      layers.push_back({{"height", kLayerHeight * static_cast<float>(l)},
                        {"locations", locations},
                        {"bottles", bottles}});
    }
    platforms.push_back(
        {{"position", {platform.position.x, platform.position.y, platform.position.z}},
         {"footprintRadius", kGeneratorFootprint},
         {"layers", layers}});
  }
  json cells = json::array();
  // Cells stand 1.2 apart and centred on x 0: five of them lie at -2.4, -1.2, 0, 1.2 and 2.4. The
  // locked ones are the last in the row, so with two locked out of five they are cells 3 and 4,
  // counting from 0.
  for (int i = 0; i < p.cells; ++i) {
    cells.push_back({{"position", {(static_cast<float>(i) - (p.cells - 1) * 0.5f) * 1.2f, 0, -2.6}},
                     {"locked", i >= p.cells - p.lockedCells}});
  }
  const bool timed = p.loseCondition == "Time";
  return {
      {"name", p.name},
      {"seed", seed},
      {"templates",
       {{"bottle", "Board/Bottle"},
        {"tape", "Board/Tape"},
        {"cell", "Board/Cell"},
        {"track", "Board/Track"},
        {"bottleTapePieces", {"Pivot/Piece0", "Pivot/Piece1", "Pivot/Piece2", "Pivot/Piece3"}}}},
      {"level",
       {{"levelType", p.levelType},
        {"loseCondition", p.loseCondition},
        {"moves", p.moves},
        {"timerSeconds", timed ? timerSeconds : 0},
        {"loseConditionVisible", p.loseCondition != "Other"},
        {"loseConditionReachable", p.loseCondition != "Other" && p.moves + timerSeconds > 0}}},
      {"camera",
       {{"initAp", Pose({0, 11, -11}, {42, 0, 0}, 55)},
        {"ap", Pose({0, 9.5f, -9.5f}, {45, 0, 0}, 50)},
        {"win", Pose({0, 7, -12}, {25, 0, 0}, 45)}}},
      {"tray", {{"cells", cells}}},
      {"platforms", platforms},
      {"tapes",
       {{"targetGroupSize", p.tapeGroupSize},
        {"shuffleOffset", 3},
        {"shufflesPerOffset", 2},
        {"wholeConfigShuffles", 1},
        {"spacing", 0.55},
        {"headDistance", 3}}}};
}

// Everything over each bottle, however far up: what a player digs out before it is free.
std::vector<int> Depths(const LevelLayout& layout) {
  std::vector<std::vector<int>> blockers;
  for (const auto& b : layout.bottles) blockers.push_back(b.dependentOn);
  std::vector<int> depths;
  // Counting set bits counts a bottle once even when several paths lead up to it: under two
  // bottles that both rest beneath the same third one, the depth is 3, not 4.
  for (auto bits : BottlesOver(blockers)) depths.push_back(std::popcount(bits));
  return depths;
}

// The hand-set blockers and the tape line the parameters ask, on a board Board made.
void Design(const Parsed& p, const LevelCatalog& catalog, std::mt19937_64& random, json& level) {
  // With no links, no fixed order and no runs asked, the tape settings Board wrote stand as they
  // are, and nothing more is drawn from the engine.
  if (p.blockers.links == 0 && !p.tapes.Fixed() && !p.runsAsked) return;
  LevelLayout layout = LevelLayout::Build(CompactLevel::Parse(level, p.name), catalog);
  if (p.blockers.links > 0) {
    const auto links = p.blockers.Links(layout, random);
    const auto name = [](size_t b) { return "B" + std::to_string(b); };
    // b walks the JSON in the order Board wrote it and must match the layout's bottle index,
    // because both the links and dependentOn refer to bottles by that index.
    size_t b = 0;
    for (auto& platform : level["platforms"]) {
      for (auto& layer : platform["layers"]) {
        for (auto& bottle : layer["bottles"]) {
          bottle["name"] = name(b);
          // The list written holds the blockers the layout already found, then the hand-set ones.
          // A bottle without a hand-set link gets a name but no list.
          if (!links[b].empty()) {
            json blockers = json::array();
            for (int d : layout.bottles[b].dependentOn)
              blockers.push_back(name(static_cast<size_t>(d)));
            for (int d : links[b]) blockers.push_back(name(static_cast<size_t>(d)));
            bottle["blockers"] = blockers;
          }
          ++b;
        }
      }
    }
    // Built again from the changed JSON, since the new links add to what lies over a bottle and so
    // change the depths measured next.
    layout = LevelLayout::Build(CompactLevel::Parse(level, p.name), catalog);
  }
  // Colours as a player meets them, which is how the layout lists its tape groups.
  const std::vector<int> depths = Depths(layout);
  std::vector<GeneratorTapes::Colour> colours;
  for (const auto& group : layout.groupConfigs) {
    // The shallowest depth starts at the bottle cap so that the first bottle of the colour can
    // lower it. Bottles at depths 0, 2 and 4 give a mean depth of 2 and a shallowest of 0.
    GeneratorTapes::Colour c{group.color, group.size, 0, LevelLimits::kBottles};
    int count = 0;
    for (size_t b = 0; b < layout.bottles.size(); ++b) {
      if (layout.bottles[b].color != group.color) continue;
      c.depth += static_cast<float>(depths[b]);
      c.shallowest = std::min(c.shallowest, depths[b]);
      ++count;
    }
    if (count > 0) c.depth /= static_cast<float>(count);
    colours.push_back(c);
  }
  const auto runs = p.tapes.Cut(colours, random);
  json& tapes = level["tapes"];
  // A fixed order is written out tape by tape and ends the work here; otherwise the runs are
  // written as groups for the game to shuffle.
  if (p.tapes.Fixed()) {
    tapes["order"] = p.tapes.Line(colours, runs, random);
    return;
  }
  // Shuffled in the game, runs kept whole: the shuffler cuts nothing longer than the longest.
  json groups = json::array();
  for (const auto& run : runs) groups.push_back({{"size", run.size}, {"color", run.color}});
  tapes["groups"] = groups;
  // Replaces the size Board took from tapeGroupSize: runs of 1, 2 and 4 give 4.
  tapes["targetGroupSize"] = *std::max_element(p.tapes.runs.begin(), p.tapes.runs.end());
}

json Level(const Parsed& p, const LevelCatalog& catalog, std::mt19937_64& random,
           unsigned long long seed, int timerSeconds) {
  json level = Board(p, random, seed, timerSeconds);
  Design(p, catalog, random, level);
  return level;
}

}  // namespace

// Tries boards in turn, with the cheap rejections first and the full solve last, and returns the
// first that passes. The engine isn't seeded again between attempts, so a given attempt can only
// be reproduced by running the ones before it.
LevelGenerator::Outcome LevelGenerator::Generate(const json& params, const std::string& file,
                                                 engine::AssetStore& assets) {
  const LevelCatalog catalog = LevelCatalog::FromContent(assets);
  const Parsed p = Parse(params, file, catalog);
  std::mt19937_64 random(p.seed);
  std::string closest;
  for (int attempt = 0; attempt < p.attempts; ++attempt) {
    // Gives each attempt its own seed to store in the level: parameter seed 7 and attempt 12 give
    // 7012. The remainder keeps it below 1000000, so parameter seed 1007 gives 7012 as well.
    const unsigned long long seed =
        (p.seed * 1000 + static_cast<unsigned long long>(attempt)) % 1000000;
    json level = Level(p, catalog, random, seed, p.timerSeconds);
    LevelModel model = SolveRun::ModelOf(level, file, assets);
    // A bound of 0 or more drops the board before any search is spent on it.
    if (LevelSolver::CountingBound(model) >= 0) continue;
    // A timed level without a limit is first solved with none, because the limit is derived from
    // its winning line. Figures and players are switched off, as only the verdict and the winning
    // frame are used.
    if (p.loseCondition == "Time" && p.timerSeconds == 0) {
      LevelSolver untimed(model);
      SolveOptions quick;
      quick.figures = false;
      quick.players = false;
      const auto first = untimed.Solve(quick);
      if (first.verdict != SolveVerdict::Winnable) continue;
      const int seconds =
          TimeLimitFor(static_cast<float>(first.winFrame) * model.timing.frameSeconds);
      // The model was made before the limit was known, so the limit goes into both the JSON and
      // the model; otherwise the solve below would judge a different level from the one returned.
      level["level"]["timerSeconds"] = seconds;
      level["level"]["loseConditionReachable"] = true;
      model.timeLimitSeconds = static_cast<float>(seconds);
    }
    LevelSolver solver(model);
    SolveOptions banded;
    banded.players = false;  // the band asks random play only
    SolveResult result = solver.Solve(banded);
    if (result.verdict != SolveVerdict::Winnable) continue;
    const double share = result.randomWins.Share();
    // Both ends of the band are accepted. A miss is remembered for the error message, where the
    // latest one replaces those before it.
    if (share < p.randomMin || share > p.randomMax) {
      closest = "the last winnable one had " + std::to_string(share);
      continue;
    }
    return {std::move(level), std::move(result), attempt};
  }
  throw LevelAuthoringError::At(file, "/attempts",
                                "no level in " + std::to_string(p.attempts) +
                                    " attempts was proved winnable with a random-win share in "
                                    "the band" +
                                    (closest.empty() ? "" : " (" + closest + ")"));
}

// A 41-second line gives 65.6, so 66 seconds, for regular level 1, and 53.3, so 54, for level 100.
// Numbers outside 1 to 100 are clamped, so level 250 is treated like level 100. The cast to float
// comes before the division, which in integers would give 0 for every level below 100.
int LevelGenerator::TimeLimitFor(float winSeconds, int regularNumber) {
  constexpr float kFirst = 1.6f, kLast = 1.3f;
  constexpr int kTightestAt = 100;
  const float along =
      static_cast<float>(std::clamp(regularNumber, 1, kTightestAt) - 1) / (kTightestAt - 1);
  return static_cast<int>(std::ceil(winSeconds * (kFirst + (kLast - kFirst) * along)));
}

void LevelGenerator::GenerateFile(const std::filesystem::path& in, const std::filesystem::path& out,
                                  engine::AssetStore& assets) {
  // Generation finishes before the output is touched, so parameters that fail leave an existing
  // file as it was. Only the level is written; the solve result is dropped.
  Outcome outcome = Generate(JsonFile::Read(in), in.string(), assets);
  // Write hands back an empty string on success and the fault's text otherwise, which is thrown on
  // as the error.
  if (std::string fault = engine::OutputFile::Write(out, outcome.level.dump(2) + '\n');
      !fault.empty())
    throw LevelAuthoringError(fault);
}

}  // namespace tools
