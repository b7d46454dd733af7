/*
 * Turns a generator's layer descriptions into bottle places and sets the finished platforms side
 * by side. ReadGeneratorLayer checks the fields against the chosen shape, lets Places work out the
 * points, then applies the offset and tests the count and spacing. It also adds to a bottle total
 * that the caller carries from layer to layer, so the level limit holds across calls.
 * ArrangePlatforms works on the layers so read and needs their final places to measure each
 * platform's width. Places are (x, z) pairs, and faults go through ObjectReader with the pointer
 * of the field or layer.
 */
#include "tools/GeneratorLayers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "tools/LevelCatalog.h"
#include "tools/LevelLimits.h"
#include "tools/ObjectReader.h"

namespace tools {

namespace {

constexpr float kPitch = 1.1f;  // between neighbouring bottles of one layer
// Two footprints side by side: any closer and bottles would overlap. It bounds the pitch field and
// is also the distance tested between every pair of a layer.
constexpr float kMinPitch = 2 * kGeneratorFootprint;
constexpr float kMaxPitch = 3;
constexpr int kSide = 16;  // bottles along one side of a shape
// Far past any board a camera shows, and small enough that every place stays inside the
// level's extent.
constexpr float kMaxRingRadius = 100;
constexpr float kMaxPoint = 40;  // in pitches
// Rows of a honeycomb sit this much of a pitch apart, so every neighbour is a pitch away.
constexpr float kRowStep = 0.8660254f;
constexpr float kDegrees = 0.017453292f;
// The board's centre line, where grids have always stood.
constexpr float kCentreZ = 0.55f;

// Rows of a honeycomb, front first: counts[r] bottles centred on the row.
void Honeycomb(const std::vector<int>& counts, float pitch, bool hollow,
               std::vector<glm::vec2>& out) {
  // Each row is centred on x = 0, so rows whose counts differ by one sit half a pitch apart
  // sideways. Counts 3, 2, 1 at pitch 1 give x of -1, 0, 1, then -0.5, 0.5, then 0.
  const int rows = static_cast<int>(counts.size());
  for (int r = 0; r < rows; ++r) {
    const int count = counts[static_cast<size_t>(r)];
    for (int k = 0; k < count; ++k) {
      // Hollow keeps the first and last rows whole and only the two ends of the rows between.
      if (hollow && r > 0 && r < rows - 1 && k > 0 && k < count - 1) continue;
      out.push_back(
          {(static_cast<float>(k) - static_cast<float>(count - 1) * 0.5f) * pitch,
           (static_cast<float>(r) - static_cast<float>(rows - 1) * 0.5f) * kRowStep * pitch +
               kCentreZ});
    }
  }
}

std::vector<glm::vec2> Places(const ObjectReader& r, const std::string& shape, float pitch) {
  std::vector<glm::vec2> out;
  const bool hollow = r.Bool("hollow", false);
  if (shape == "grid") {
    const int columns = r.Int("columns", 1, 1, false, kSide);
    const int rows = r.Int("rows", 1, 1, false, kSide);
    const bool stagger = r.Bool("stagger", false);
    for (int j = 0; j < rows; ++j) {
      for (int i = 0; i < columns; ++i) {
        if (hollow && j > 0 && j < rows - 1 && i > 0 && i < columns - 1) continue;
        // Subtracting half the span centres the grid: four columns at pitch 1 stand at -1.5, -0.5,
        // 0.5 and 1.5.
        glm::vec2 at{(static_cast<float>(i) - (columns - 1) * 0.5f) * pitch,
                     (static_cast<float>(j) - (rows - 1) * 0.5f) * pitch + kCentreZ};
        // Odd rows half a pitch right, the whole layer a quarter left to stay centred.
        if (stagger && rows > 1) at.x += ((j % 2) * 0.5f - 0.25f) * pitch;
        out.push_back(at);
      }
    }
  } else if (shape == "ring") {
    const int count = r.Int("count", 4, 1, false, LevelLimits::kLocationsOnLayer);
    // The radius is in level units, not pitches; for a ring the pitch only scales the layer's
    // offset.
    const float radius = r.FloatIn("radius", 1.2f, 0, kMaxRingRadius);
    const float arc = r.FloatIn("arc", 360, 0, 360);
    const float start = r.FloatIn("start", 0, -360, 360);
    for (int i = 0; i < count; ++i) {
      // A full ring divides by the count, as a bottle at 360 degrees would land on the first: four
      // stand at 0, 90, 180 and 270. An open arc divides by one less, so three over 180 stand at
      // 0, 90 and 180 from the start. A lone bottle takes the start angle, which avoids dividing
      // by zero.
      float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      if (arc < 360) {
        // An open arc has a bottle at each end.
        a = (start +
             (count > 1 ? arc * static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f)) *
            kDegrees;
      } else if (start != 0) {
        a += start * kDegrees;
      }
      out.push_back({radius * std::cos(a), radius * std::sin(a) + kCentreZ});
    }
  } else if (shape == "diamond" || shape == "triangle") {
    const int size = r.Int("size", 3, 1, false, kSide);
    std::vector<int> counts;
    if (shape == "diamond") {
      // Size 3 gives rows of 1, 2, 3, 2, 1, nine bottles in all, so the total is the size squared.
      for (int row = 0; row < 2 * size - 1; ++row)
        counts.push_back(size - std::abs(row - size + 1));
    } else {
      // The widest row comes first and so stands at the front: size 3 gives 3, 2, 1.
      for (int row = 0; row < size; ++row) counts.push_back(size - row);
    }
    Honeycomb(counts, pitch, hollow, out);
  } else if (shape == "cross") {
    const int arm = r.Int("arm", 1, 1, false, kSide);
    out.push_back({0, kCentreZ});
    // Four bottles are added per step around the one in the middle, so arm 2 makes nine.
    for (int d = 1; d <= arm; ++d) {
      const float s = static_cast<float>(d) * pitch;
      for (glm::vec2 dir : {glm::vec2{-1, 0}, glm::vec2{1, 0}, glm::vec2{0, -1}, glm::vec2{0, 1}})
        out.push_back(dir * s + glm::vec2{0, kCentreZ});
    }
  } else {
    // The remaining shape is "points", whose places are written in pitches from the centre line:
    // [1, 0] at pitch 1.1 becomes (1.1, 0.55).
    const json& points = r.List("points", true, LevelLimits::kLocationsOnLayer);
    if (points.empty()) r.Fail(r.At("points"), "expected at least one place");
    for (size_t i = 0; i < points.size(); ++i) {
      const glm::vec2 p =
          r.Vector<2>(points[i], r.At("points") + "/" + std::to_string(i), kMaxPoint);
      out.push_back({p.x * pitch, p.y * pitch + kCentreZ});
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> ReadCatalogNames(const ObjectReader& r, std::string_view key,
                                          const LevelCatalog& catalog, bool colors) {
  const json& list = r.List(key, true, LevelLimits::kBottles);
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
    // Only colours must be unique; a bottle kind may be listed more than once and is then kept as
    // often.
    if (colors && std::find(names.begin(), names.end(), name) != names.end())
      r.Fail(at, "colour \"" + name + "\" is listed twice");
    names.push_back(name);
  }
  return names;
}

std::vector<GeneratorLayer> ReadGeneratorLayer(const json& node, const std::string& file,
                                               const std::string& pointer, int& bottles,
                                               const LevelCatalog& catalog) {
  ObjectReader r(node, file, pointer,
                 {"shape", "columns", "rows", "count", "radius", "arc", "start", "size", "arm",
                  "points", "stagger", "hollow", "pitch", "offset", "repeat", "bottleKinds"});
  // A new shape needs an entry here, one in kShapeKeys, where a missing name would make at()
  // throw, and a branch in Places, which treats any name it does not know as points.
  const std::string shape =
      r.Name("shape", "grid", {"grid", "ring", "diamond", "triangle", "cross", "points"});
  // A field of another shape would be ignored without a word.
  static const std::map<std::string, std::set<std::string>> kShapeKeys = {
      {"grid", {"columns", "rows", "stagger", "hollow"}},
      {"ring", {"count", "radius", "arc", "start"}},
      {"diamond", {"size", "hollow"}},
      {"triangle", {"size", "hollow"}},
      {"cross", {"arm"}},
      {"points", {"points"}}};
  const std::set<std::string> common = {"shape", "pitch", "offset", "repeat", "bottleKinds"};
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (!common.contains(it.key()) && !kShapeKeys.at(shape).contains(it.key()))
      r.Fail(r.At(it.key()), "not a field of a " + shape + " layer");
  }
  const float pitch = r.FloatIn("pitch", kPitch, kMinPitch, kMaxPitch);
  GeneratorLayer layer;
  layer.locations = Places(r, shape, pitch);
  // A grid or diamond can be within its side limits and still hold too many bottles, so the total
  // is tested once the places exist, and before the pairwise comparison below.
  if (layer.locations.size() > static_cast<size_t>(LevelLimits::kLocationsOnLayer)) {
    r.Fail(pointer, "expected at most " + std::to_string(LevelLimits::kLocationsOnLayer) +
                        " bottles on a layer, got " + std::to_string(layer.locations.size()));
  }
  if (const json* offset = r.Find("offset")) {
    // The offset is given in pitches, like the points, and moves the whole layer, so distances
    // inside it stay the same.
    const glm::vec2 by = r.Vector<2>(*offset, r.At("offset"), kMaxPoint) * pitch;
    for (auto& at : layer.locations) at += by;
  }
  for (size_t a = 0; a < layer.locations.size(); ++a) {
    for (size_t b = 0; b < a; ++b) {
      // The small slack lets neighbours at exactly the least pitch pass when rounding puts them a
      // hair closer. Only bottles of the same layer are compared, so layers may stand right above
      // each other.
      if (glm::distance(layer.locations[a], layer.locations[b]) < kMinPitch - 1e-4f) {
        r.Fail(pointer, "bottles " + std::to_string(b) + " and " + std::to_string(a) +
                            " of the layer overlap: neighbours stand at least " +
                            ObjectReader::Number(kMinPitch) + " apart");
      }
    }
  }
  if (r.Find("bottleKinds")) layer.kinds = ReadCatalogNames(r, "bottleKinds", catalog, false);
  const int repeat = r.Int("repeat", 1, 1, false, LevelLimits::kLayers);
  // Every repeat counts towards the level's total: 10 places repeated 3 times add 30.
  bottles += static_cast<int>(layer.locations.size()) * repeat;
  if (bottles > LevelLimits::kBottles) {
    r.Fail(pointer, "the level has more than " + std::to_string(LevelLimits::kBottles) +
                        " bottles by this layer");
  }
  // The repeats are identical copies, with the same places and the same kinds.
  return std::vector<GeneratorLayer>(static_cast<size_t>(repeat), layer);
}

std::vector<glm::vec3> ArrangePlatforms(const GeneratorArrangement& arrangement,
                                        const std::vector<std::vector<GeneratorLayer>>& platforms) {
  std::vector<glm::vec3> centres(platforms.size(), glm::vec3(0.0f));
  // Without a style the platforms all stay at the origin.
  if (arrangement.style.empty()) return centres;
  // Each platform's reach to either side of its own centre, its bottles' footprints included.
  std::vector<float> left(platforms.size(), 0), right(platforms.size(), 0);
  for (size_t p = 0; p < platforms.size(); ++p) {
    float lo = 0, hi = 0;
    bool any = false;
    for (const auto& layer : platforms[p]) {
      for (const auto& at : layer.locations) {
        // The first bottle sets both ends rather than zero, so a platform lying wholly to one side
        // of its centre is measured by its bottles alone. One without bottles is left a footprint
        // wide on either side.
        lo = any ? std::min(lo, at.x) : at.x;
        hi = any ? std::max(hi, at.x) : at.x;
        any = true;
      }
    }
    left[p] = lo - kGeneratorFootprint;
    right[p] = hi + kGeneratorFootprint;
  }
  float cursor = 0;
  for (size_t p = 0; p < platforms.size(); ++p) {
    if (p > 0) cursor += arrangement.gap;
    // The left edge, not the centre, goes to the cursor. Two platforms reaching from -1 to 1 with
    // a gap of 0.5 get centres 1 and 3.5, and the cursor ends at 4.5.
    centres[p].x = cursor - left[p];
    cursor += right[p] - left[p];
    // Every second platform moves in depth; with any other style they stand in a straight row.
    if (arrangement.style == "staggered" && p % 2 == 1) centres[p].z = arrangement.depth;
  }
  // The cursor now holds the full width, gaps included, so half of it centres the row on x = 0: 1
  // and 3.5 become -1.25 and 1.25.
  for (auto& c : centres) c.x -= cursor * 0.5f;
  return centres;
}

}  // namespace tools
