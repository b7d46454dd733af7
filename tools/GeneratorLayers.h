#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace tools {

class LevelCatalog;
class ObjectReader;

// Every generated platform's footprint radius: bottles closer than two of them overlap.
inline constexpr float kGeneratorFootprint = 0.5f;

// A list of colour (or bottle kind) names the catalog knows; a colour listed twice is
// refused, a kind listed twice is drawn twice as often.
std::vector<std::string> ReadCatalogNames(const ObjectReader& r, std::string_view key,
                                          const LevelCatalog& catalog, bool colors);

// The generator's board vocabulary: a layer's shape turned into bottle places, and the
// platforms laid out side by side. Places are (x, z) on the platform; the camera looks
// along +z, so a smaller z is nearer the tray.
//
// A layer: {"shape": "grid", "columns": 4, "rows": 2}, and besides grid and ring:
//   grid      columns, rows; "stagger": true shifts every other row half a pitch (bricks),
//             "hollow": true keeps only the border
//   ring      count, radius; "arc": degrees spanned (360 a closed ring, less an open arc
//             with a bottle at each end), "start": the first bottle's angle in degrees
//   diamond   size: rows of 1, 2, .., size, .., 2, 1 packed like a honeycomb; "hollow"
//   triangle  size: rows of size, size - 1, .., 1 from the front, packed the same way
//   cross     arm: a centre and arm bottles out along each of the four directions
//   points    "points": [[x, z], ...] in pitches, for anything else
// Every shape takes "pitch" (between neighbours, 1 to 3, default 1.1), "offset" ([x, z] in
// pitches, to sit a layer off the one below), "repeat" (that many copies stacked: towers)
// and "bottleKinds" (the kinds drawn on this layer instead of the level's). Bottles of one
// layer never overlap.
struct GeneratorLayer {
  std::vector<glm::vec2> locations;
  std::vector<std::string> kinds;  // empty: the level's
};

// Reads one layer entry; a "repeat" gives several. `bottles` counts the level's bottles so
// far, so the level's cap holds as the layers are read. Throws LevelAuthoringError naming
// the field.
std::vector<GeneratorLayer> ReadGeneratorLayer(const nlohmann::json& node, const std::string& file,
                                               const std::string& pointer, int& bottles,
                                               const LevelCatalog& catalog);

// How platforms stand when the parameters ask for an arrangement instead of placing each
// one: "row" side by side, "staggered" side by side with every other one set back.
struct GeneratorArrangement {
  std::string style;   // empty: each platform where its "position" puts it
  float gap = 0.8f;    // between neighbouring platforms' outermost bottles
  float depth = 1.6f;  // how far a staggered platform stands back
};

// Platform centres for the arrangement, each platform given by its layers' places; the
// platforms' own positions add to these.
std::vector<glm::vec3> ArrangePlatforms(const GeneratorArrangement& arrangement,
                                        const std::vector<std::vector<GeneratorLayer>>& platforms);

}  // namespace tools
