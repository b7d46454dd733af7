/*
 * Writes a level as plain text in which list order, colour names and left-right direction no
 * longer matter, so that alike levels give equal texts. AlikeKey numbers the colours, and Written
 * lists rules, bottles, cells and tapes, once as they stand and once mirrored.
 */
#include "tools/LevelAlike.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace tools {

namespace {

// A whole number has no negative zero, so a bottle at x 0 reads the same after mirroring.
std::string Coord(float v) {
  return std::to_string(std::llround(static_cast<double>(v) * 1000));
}

std::string Place(glm::vec3 at) {
  return Coord(at.x) + "," + Coord(at.y) + "," + Coord(at.z);
}

std::string Written(const CompactLevel& level, const LevelLayout& layout,
                    const std::map<std::string, int>& colours, bool mirror) {
  const float side = mirror ? -1.0f : 1.0f;
  std::vector<std::string> places;
  for (const auto& b : layout.bottles) {
    // Platform and local position are added up, so how bottles are shared among platforms does not
    // count.
    glm::vec3 at = level.platforms[static_cast<size_t>(b.platform)].position + b.localPosition;
    at.x *= side;
    places.push_back(Place(at));
  }
  std::vector<std::string> bottles;
  for (size_t i = 0; i < layout.bottles.size(); ++i) {
    const auto& b = layout.bottles[i];
    std::vector<std::string> waits;
    // Named by place, not by index, which would change with the order of the bottles.
    for (int d : b.dependentOn) waits.push_back(places[static_cast<size_t>(d)]);
    std::sort(waits.begin(), waits.end());
    std::string entry =
        places[i] + " " + b.bottleType + " c" + std::to_string(colours.at(b.color)) + " <";
    for (const auto& w : waits) entry += " " + w;
    bottles.push_back(entry);
  }
  std::sort(bottles.begin(), bottles.end());
  std::vector<std::string> cells;
  for (const auto& c : level.cells) {
    cells.push_back(Place({c.position.x * side, c.position.y, c.position.z}) +
                    (c.locked ? " locked" : ""));
  }
  std::sort(cells.begin(), cells.end());
  std::string key = "rules";
  if (level.hasLevelRules) {
    key += " " + level.loseCondition;
    // A limit is written only for the lose condition it belongs to.
    if (level.loseCondition == "Time") key += " " + std::to_string(level.timerSeconds);
    if (level.loseCondition == "Moves") key += " " + std::to_string(level.moves);
    key += level.loseConditionReachable ? " reachable" : "";
  }
  key += "\nbottles\n";
  for (const auto& b : bottles) key += b + "\n";
  key += "cells\n";
  for (const auto& c : cells) key += c + "\n";
  key += "tapes";
  for (const auto& t : layout.tapes) key += " " + std::to_string(colours.at(t.color));
  return key;
}

}  // namespace

std::string AlikeKey(const CompactLevel& level, const LevelLayout& layout) {
  // Colours by their first tape; any a bottle has and no tape does (no winnable level)
  // after them, as the board lists them.
  std::map<std::string, int> colours;
  // emplace leaves a known colour as it is: red, red, blue gives red 0 and blue 1.
  for (const auto& t : layout.tapes) colours.emplace(t.color, static_cast<int>(colours.size()));
  for (const auto& b : layout.bottles) colours.emplace(b.color, static_cast<int>(colours.size()));
  // A level and its mirror image produce the same two texts, so the smaller is the same for both.
  return std::min(Written(level, layout, colours, false), Written(level, layout, colours, true));
}

}  // namespace tools
