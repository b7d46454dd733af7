#include "tools/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/data/OutputFile.h"
#include "tools/JsonFile.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelCatalog.h"
#include "tools/LevelLimits.h"
#include "tools/ObjectReader.h"
#include "tools/SolveRun.h"

namespace tools {

namespace {

constexpr float kPitch = 1.1f;  // between neighbouring bottles of one layer
constexpr float kLayerHeight = 1.9f;
constexpr int kLayerBottles = 16;
// Far past any board a camera shows, and small enough that every place stays inside the
// level's extent.
constexpr float kMaxRingRadius = 100;
constexpr float kMaxPlatformOffset = 100;
// Each attempt may search the solver's whole budget.
constexpr int kMaxAttempts = 10000;

struct LayerShape {
  std::vector<glm::vec2> locations;
};

struct Parsed {
  std::string name;
  unsigned long long seed = 0;
  std::string levelType = "Common";
  std::vector<std::string> colors;
  std::vector<std::string> kinds;
  struct Platform {
    glm::vec3 position{0.0f};
    std::vector<LayerShape> layers;
  };
  std::vector<Platform> platforms;
  int cells = 5;
  int lockedCells = 0;
  int tapeGroupSize = 3;
  std::string loseCondition = "Other";
  int moves = 0;
  int timerSeconds = 0;
  float randomMin = 0, randomMax = 1;
  int attempts = 50;
};

std::vector<std::string> Names(const ObjectReader& r, std::string_view key,
                               const LevelCatalog& catalog, bool colors) {
  const json& list = r.List(key, true);
  if (list.empty()) r.Fail(r.At(key), "expected at least one name");
  std::vector<std::string> names;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = r.At(key) + "/" + std::to_string(i);
    if (!list[i].is_string()) r.Fail(at, "expected a name, got " + list[i].dump());
    const std::string name = list[i].get<std::string>();
    if (colors ? !catalog.FindColor(name) : !catalog.FindBottleKind(name)) {
      r.Fail(at,
             std::string("no ") + (colors ? "colour" : "bottle kind") + " named \"" + name + "\"");
    }
    if (colors && std::find(names.begin(), names.end(), name) != names.end())
      r.Fail(at, "colour \"" + name + "\" is listed twice");
    names.push_back(name);
  }
  return names;
}

// `bottles` counts the level's bottles so far, so the level's cap holds as layers are read.
LayerShape ReadLayer(const json& node, const std::string& file, const std::string& pointer,
                     int& bottles) {
  ObjectReader r(node, file, pointer, {"shape", "columns", "rows", "count", "radius"});
  const std::string shape = r.Name("shape", "grid", {"grid", "ring"});
  LayerShape layer;
  if (shape == "grid") {
    const int columns = r.Int("columns", 1, 1, false, kLayerBottles);
    const int rows = r.Int("rows", 1, 1, false, kLayerBottles);
    if (columns * rows > kLayerBottles) {
      r.Fail(pointer, "expected at most " + std::to_string(kLayerBottles) +
                          " bottles on a layer, got " + std::to_string(columns) + " x " +
                          std::to_string(rows));
    }
    for (int j = 0; j < rows; ++j) {
      for (int i = 0; i < columns; ++i) {
        layer.locations.push_back({(static_cast<float>(i) - (columns - 1) * 0.5f) * kPitch,
                                   (static_cast<float>(j) - (rows - 1) * 0.5f) * kPitch + 0.55f});
      }
    }
  } else {
    const int count = r.Int("count", 4, 1, false, kLayerBottles);
    const float radius = r.FloatIn("radius", 1.2f, 0, kMaxRingRadius);
    for (int i = 0; i < count; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      layer.locations.push_back({radius * std::cos(a), radius * std::sin(a) + 0.55f});
    }
  }
  bottles += static_cast<int>(layer.locations.size());
  if (bottles > LevelLimits::kBottles) {
    r.Fail(pointer, "the level has more than " + std::to_string(LevelLimits::kBottles) +
                        " bottles by this layer");
  }
  return layer;
}

Parsed Parse(const json& params, const std::string& file, const LevelCatalog& catalog) {
  ObjectReader r(
      params, file, "",
      {"name", "seed", "levelType", "colors", "bottleKinds", "platforms", "cells", "lockedCells",
       "tapeGroupSize", "loseCondition", "moves", "timerSeconds", "randomWin", "attempts"});
  Parsed p;
  p.name = r.String("name", "", true);
  p.seed = static_cast<unsigned long long>(r.Int("seed", 0, 0));
  p.levelType = r.Name("levelType", p.levelType, {"Common", "Bonus", "Boss", "Tutorial"});
  p.colors = Names(r, "colors", catalog, true);
  p.kinds = Names(r, "bottleKinds", catalog, false);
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
    for (size_t k = 0; k < layers.size(); ++k)
      platform.layers.push_back(
          ReadLayer(layers[k], file, pr.At("layers") + "/" + std::to_string(k), bottles));
    p.platforms.push_back(std::move(platform));
  }
  p.cells = r.Int("cells", p.cells, 1);
  if (p.cells > 7) r.Fail(r.At("cells"), "expected at most 7 cells");
  p.lockedCells = r.Int("lockedCells", 0, 0);
  if (p.lockedCells >= p.cells)
    r.Fail(r.At("lockedCells"), "expected fewer locked cells than cells");
  p.tapeGroupSize = r.Int("tapeGroupSize", 3, 1);
  p.loseCondition = r.Name("loseCondition", p.loseCondition, {"Moves", "Time", "Other"});
  p.moves = r.Int("moves", 0, 0);
  p.timerSeconds = r.Int("timerSeconds", 0, 0);
  if (const json* band = r.Find("randomWin")) {
    if (!band->is_array() || band->size() != 2 || !(*band)[0].is_number() ||
        !(*band)[1].is_number() || (*band)[0].get<double>() > (*band)[1].get<double>()) {
      r.Fail(r.At("randomWin"), "expected [lowest, highest] shares from 0 to 1");
    }
    p.randomMin = (*band)[0].get<float>();
    p.randomMax = (*band)[1].get<float>();
  }
  p.attempts = r.Int("attempts", p.attempts, 1, false, kMaxAttempts);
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
  std::vector<std::string> colors(p.colors.begin(), p.colors.end());
  std::uniform_int_distribution<size_t> any(0, p.colors.size() - 1);
  while (colors.size() < count) colors.push_back(p.colors[any(random)]);
  std::shuffle(colors.begin(), colors.end(), random);
  return colors;
}

json Level(const Parsed& p, std::mt19937_64& random, unsigned long long seed, int timerSeconds) {
  auto pick = [&random](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
  };
  const std::vector<std::string> colors = PlaceColors(p, random);
  size_t place = 0;
  json platforms = json::array();
  for (const auto& platform : p.platforms) {
    json layers = json::array();
    for (size_t l = 0; l < platform.layers.size(); ++l) {
      json locations = json::array(), bottles = json::array();
      for (const auto& at : platform.layers[l].locations) {
        locations.push_back({at.x, at.y});
        bottles.push_back({{"color", colors[place++]}, {"bottleType", pick(p.kinds)}});
      }
      layers.push_back({{"height", kLayerHeight * static_cast<float>(l)},
                        {"locations", locations},
                        {"bottles", bottles}});
    }
    platforms.push_back(
        {{"position", {platform.position.x, platform.position.y, platform.position.z}},
         {"footprintRadius", 0.5},
         {"layers", layers}});
  }
  json cells = json::array();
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

}  // namespace

LevelGenerator::Outcome LevelGenerator::Generate(const json& params, const std::string& file,
                                                 engine::AssetStore& assets) {
  const LevelCatalog catalog = LevelCatalog::FromContent(assets);
  const Parsed p = Parse(params, file, catalog);
  std::mt19937_64 random(p.seed);
  std::string closest;
  for (int attempt = 0; attempt < p.attempts; ++attempt) {
    const unsigned long long seed =
        (p.seed * 1000 + static_cast<unsigned long long>(attempt)) % 1000000;
    json level = Level(p, random, seed, p.timerSeconds);
    LevelModel model = SolveRun::ModelOf(level, file, assets);
    if (LevelSolver::CountingBound(model) >= 0) continue;
    if (p.loseCondition == "Time" && p.timerSeconds == 0) {
      LevelSolver untimed(model);
      SolveOptions quick;
      quick.figures = false;
      quick.players = false;
      const auto first = untimed.Solve(quick);
      if (first.verdict != SolveVerdict::Winnable) continue;
      const int seconds =
          TimeLimitFor(static_cast<float>(first.winFrame) * model.timing.frameSeconds);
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

int LevelGenerator::TimeLimitFor(float winSeconds, int regularNumber) {
  constexpr float kFirst = 1.6f, kLast = 1.3f;
  constexpr int kTightestAt = 100;
  const float along =
      static_cast<float>(std::clamp(regularNumber, 1, kTightestAt) - 1) / (kTightestAt - 1);
  return static_cast<int>(std::ceil(winSeconds * (kFirst + (kLast - kFirst) * along)));
}

void LevelGenerator::GenerateFile(const std::filesystem::path& in, const std::filesystem::path& out,
                                  engine::AssetStore& assets) {
  Outcome outcome = Generate(JsonFile::Read(in), in.string(), assets);
  if (std::string fault = engine::OutputFile::Write(out, outcome.level.dump(2) + '\n');
      !fault.empty())
    throw LevelAuthoringError(fault);
}

}  // namespace tools
