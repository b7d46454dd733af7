/*
 * Turns a compact level into placed bottles and a line of tapes, throwing LevelAuthoringError with
 * a pointer into the level file when something does not fit. Build hands one LevelLayout through
 * four steps: bottles are placed, each learns which others block it, loops among blockers are
 * refused, and the tapes are laid out. The order matters, because the blocker steps refer to
 * bottles by their index in the finished list and the tape step adds up the capacities of the
 * placed bottles.
 */
#include "tools/LevelLayout.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/Random.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelLimits.h"
#include "tools/ObjectReader.h"

namespace tools {

namespace {

// Slack so that bottles authored exactly side by side (centres two radii apart) never
// count as overlapping through rounding.
constexpr float kTouchSlack = 1e-4f;

// Expands each layer into a flat list of wanted bottles, groups first and single bottles after,
// and gives entry i the layer's location i. With groups of 3 and 2 and two single bottles, the
// singles sit at locations 5 and 6, and an eighth location stays empty. FillBlockers and
// AuthoredBlockers undo this numbering, so a change of order here must be made there too.
void PlaceBottles(const CompactLevel& level, const LevelCatalog& catalog, LevelLayout& out) {
  for (size_t p = 0; p < level.platforms.size(); ++p) {
    const auto& platform = level.platforms[p];
    // Added even for a platform without layers, so that the outer index of layerBottles stays
    // equal to the platform number.
    out.layerBottles.emplace_back();
    for (size_t l = 0; l < platform.layers.size(); ++l) {
      const auto& layer = platform.layers[l];
      struct Wanted {
        std::string color, bottleType, pointer, name;
      };
      // Counted before anything is built, so huge amounts fail at once.
      long long count = static_cast<long long>(layer.bottles.size());
      for (const auto& group : layer.groups) count += group.amount;
      if (count > static_cast<long long>(layer.locations.size())) {
        throw LevelAuthoringError::At(level.file, layer.pointer,
                                      std::to_string(count) + " bottles but only " +
                                          std::to_string(layer.locations.size()) + " locations");
      }
      std::vector<Wanted> wanted;
      for (size_t g = 0; g < layer.groups.size(); ++g) {
        for (int i = 0; i < layer.groups[g].amount; ++i) {
          wanted.push_back({layer.groups[g].color, layer.groups[g].bottleType,
                            layer.pointer + "/groups/" + std::to_string(g), ""});
        }
      }
      for (size_t b = 0; b < layer.bottles.size(); ++b) {
        wanted.push_back({layer.bottles[b].color, layer.bottles[b].bottleType,
                          layer.pointer + "/bottles/" + std::to_string(b), layer.bottles[b].name});
      }
      auto& indices = out.layerBottles.back().emplace_back();
      for (size_t i = 0; i < wanted.size(); ++i) {
        const Wanted& w = wanted[i];
        const auto* color = catalog.FindColor(w.color);
        if (!color) {
          throw LevelAuthoringError::At(level.file, w.pointer + "/color",
                                        "no colour named \"" + w.color + "\"");
        }
        const auto* kind = catalog.FindBottleKind(w.bottleType);
        if (!kind) {
          throw LevelAuthoringError::At(level.file, w.pointer + "/bottleType",
                                        "no bottle kind named \"" + w.bottleType + "\"");
        }
        if (!color->bottleKinds.contains(w.bottleType)) {
          throw LevelAuthoringError::At(level.file, w.pointer,
                                        "colour \"" + w.color +
                                            "\" has no materials for bottle kind \"" +
                                            w.bottleType + "\"");
        }
        LevelLayout::Bottle bottle;
        bottle.platform = static_cast<int>(p);
        bottle.layer = static_cast<int>(l);
        bottle.location = static_cast<int>(i);
        // An unnamed bottle is named after colour, platform, layer and location: a Red one at
        // location 2 on layer 1 of platform 0 becomes Bottle_Red_0_1_2. Such a name can still
        // collide with one written by hand, so it goes through the same duplicate check.
        bottle.name = !w.name.empty() ? w.name
                                      : "Bottle_" + w.color + "_" + std::to_string(p) + "_" +
                                            std::to_string(l) + "_" + std::to_string(i);
        for (const auto& other : out.bottles) {
          if (other.name == bottle.name) {
            throw LevelAuthoringError::At(
                level.file, w.pointer + (w.name.empty() ? "" : "/name"),
                "another bottle is already named \"" + bottle.name + "\"");
          }
        }
        bottle.color = w.color;
        bottle.bottleType = w.bottleType;
        bottle.colorPath = color->assetPath;
        bottle.bottleDataPath = kind->assetPath;
        bottle.tapeMaterialPath = color->tapeMaterialPath;
        bottle.capacity = kind->capacity;
        const glm::vec2 at = layer.locations[i];
        bottle.localPosition = {at.x, layer.height, at.y};
        indices.push_back(static_cast<int>(out.bottles.size()));
        out.bottles.push_back(std::move(bottle));
      }
    }
  }
}

// Each bottle is blocked by the bottles that cover it on the nearest layer above that has
// any: normally the layer right above, and over a gap in that layer, the next one up, so a
// bottle is never free while another one sits over it.
void FillBlockers(const CompactLevel& level, LevelLayout& out) {
  // Runs once every bottle is placed, because a hand-set list may name a bottle on a later layer
  // or platform. The list does not grow here, so references and addresses into it stay valid.
  for (auto& bottle : out.bottles) {
    const auto& layer = level.platforms[static_cast<size_t>(bottle.platform)]
                            .layers[static_cast<size_t>(bottle.layer)];
    const int groupBottles = [&] {
      int n = 0;
      for (const auto& g : layer.groups) n += g.amount;
      return n;
    }();
    // Locations below the group total came from a group and have no entry of their own. With
    // groups of 3 and 2, location 6 belongs to the single bottle at index 6 - 5 = 1.
    if (bottle.location >= groupBottles) {
      const auto index = static_cast<size_t>(bottle.location - groupBottles);
      const auto& config = layer.bottles[index];
      if (config.blockersAuthored) {
        const std::string pointer =
            layer.pointer + "/bottles/" + std::to_string(index) + "/blockers";
        for (size_t k = 0; k < config.blockers.size(); ++k) {
          int found = -1;
          for (size_t o = 0; o < out.bottles.size(); ++o) {
            if (out.bottles[o].name == config.blockers[k]) found = static_cast<int>(o);
          }
          if (found < 0) {
            throw LevelAuthoringError::At(level.file, pointer + "/" + std::to_string(k),
                                          "no bottle named \"" + config.blockers[k] + "\"");
          }
          if (&out.bottles[static_cast<size_t>(found)] == &bottle) {
            throw LevelAuthoringError::At(level.file, pointer + "/" + std::to_string(k),
                                          "a bottle cannot block itself");
          }
          bottle.dependentOn.push_back(found);
        }
        // A hand-set list replaces the rule by place entirely, even when it is empty: such a
        // bottle is free from the start whatever lies over it.
        continue;
      }
    }
    const auto& platform = level.platforms[static_cast<size_t>(bottle.platform)];
    const auto& layers = out.layerBottles[static_cast<size_t>(bottle.platform)];
    const glm::vec2 at{bottle.localPosition.x, bottle.localPosition.z};
    // Bottles on the top layer skip this loop and stay unblocked. Only the bottle's own platform
    // is searched, so blockers on another platform have to be set by hand.
    for (size_t above = static_cast<size_t>(bottle.layer) + 1; above < layers.size(); ++above) {
      for (int other : layers[above]) {
        const auto& o = out.bottles[static_cast<size_t>(other)];
        if (LevelLayout::Covers({o.localPosition.x, o.localPosition.z}, at,
                                platform.footprintRadius)) {
          bottle.dependentOn.push_back(other);
        }
      }
      if (!bottle.dependentOn.empty()) break;
    }
  }
}

// Where a bottle's hand-set blockers are in the file, or "" when its place gave them.
std::string AuthoredBlockers(const CompactLevel& level, const LevelLayout::Bottle& bottle) {
  const auto& layer = level.platforms[static_cast<size_t>(bottle.platform)]
                          .layers[static_cast<size_t>(bottle.layer)];
  int groupBottles = 0;
  for (const auto& g : layer.groups) groupBottles += g.amount;
  if (bottle.location < groupBottles) return "";
  const auto index = static_cast<size_t>(bottle.location - groupBottles);
  if (!layer.bottles[index].blockersAuthored) return "";
  return layer.pointer + "/bottles/" + std::to_string(index) + "/blockers";
}

// Hand-set blockers may close a loop that no tap order opens; bottles placed by their
// layers only wait for bottles above, so a loop always runs through a hand-set list.
void RefuseBlockerLoops(const CompactLevel& level, const LevelLayout& out) {
  const size_t n = out.bottles.size();
  std::vector<int> state(n, 0);  // 0 unseen, 1 on the current path, 2 done
  std::vector<int> path;
  // Depth-first walk along the blockers, held in a std::function so that the lambda can call
  // itself. A blocker still marked 1 is on the current path, which closes a loop; one marked 2 was
  // fully explored without finding one and is not entered again.
  std::function<void(int)> visit = [&](int b) {
    state[static_cast<size_t>(b)] = 1;
    path.push_back(b);
    for (int blocker : out.bottles[static_cast<size_t>(b)].dependentOn) {
      if (state[static_cast<size_t>(blocker)] == 1) {
        std::string loop, pointer;
        // Only the path from the repeated bottle onwards is the loop. If the path is A, B, C and C
        // waits for B, the message names B, C and B again, leaves out A, and points at the first
        // hand-set list found among B and C.
        for (auto it = std::find(path.begin(), path.end(), blocker); it != path.end(); ++it) {
          const auto& in = out.bottles[static_cast<size_t>(*it)];
          loop += "\"" + in.name + "\" waits for ";
          if (pointer.empty()) pointer = AuthoredBlockers(level, in);
        }
        loop += "\"" + out.bottles[static_cast<size_t>(blocker)].name + "\"";
        throw LevelAuthoringError::At(level.file, pointer,
                                      "the blockers make a loop no tap opens: " + loop);
      }
      if (state[static_cast<size_t>(blocker)] == 0) visit(blocker);
    }
    path.pop_back();
    state[static_cast<size_t>(b)] = 2;
  };
  for (size_t b = 0; b < n; ++b) {
    if (state[b] == 0) visit(static_cast<int>(b));
  }
}

// Writes the line in one of three ways: an explicit tape order, authored groups, or one config per
// colour sized to its bottles. All three fill groupConfigs, so one comparison of tapes against
// capacities covers them before anything is shuffled.
void MakeTapes(const CompactLevel& level, const LevelCatalog& catalog, LevelLayout& out) {
  // Colours in the order a player meets them: top layers first, as they are free first.
  std::vector<std::string> order;
  // Sums of authored sizes may pass any int.
  std::map<std::string, long long> need;
  for (size_t p = 0; p < out.layerBottles.size(); ++p) {
    for (size_t l = out.layerBottles[p].size(); l-- > 0;) {
      for (int b : out.layerBottles[p][l]) {
        const auto& bottle = out.bottles[static_cast<size_t>(b)];
        if (!need.contains(bottle.color)) order.push_back(bottle.color);
        need[bottle.color] += bottle.capacity;
      }
    }
  }

  const auto& tapes = level.tapes;
  if (!tapes.order.empty()) {
    for (size_t i = 0; i < tapes.order.size(); ++i) {
      if (!catalog.FindColor(tapes.order[i])) {
        throw LevelAuthoringError::At(level.file, "/tapes/order/" + std::to_string(i),
                                      "no colour named \"" + tapes.order[i] + "\"");
      }
      // Neighbouring tapes of one colour merge into one config: Red, Red, Blue, Red gives sizes 2,
      // 1 and 1.
      if (out.groupConfigs.empty() || out.groupConfigs.back().color != tapes.order[i]) {
        out.groupConfigs.push_back({0, tapes.order[i]});
      }
      ++out.groupConfigs.back().size;
    }
  } else if (tapes.groupsAuthored) {
    for (size_t i = 0; i < tapes.groups.size(); ++i) {
      const auto& g = tapes.groups[i];
      if (!catalog.FindColor(g.color)) {
        throw LevelAuthoringError::At(level.file, "/tapes/groups/" + std::to_string(i) + "/color",
                                      "no colour named \"" + g.color + "\"");
      }
      out.groupConfigs.push_back({g.size, g.color});
    }
  } else {
    for (const auto& color : order) {
      // A total too large for an int changes in this cast, so it no longer equals need in the
      // comparison below and the level is refused.
      out.groupConfigs.push_back({static_cast<int>(need[color]), color});
    }
  }

  std::map<std::string, long long> have;
  for (const auto& g : out.groupConfigs) {
    // Colours that have tapes but no bottles join the list here, once each, so that they show up
    // as a mismatch against a need of 0.
    if (!have.contains(g.color) && !need.contains(g.color)) order.push_back(g.color);
    have[g.color] += g.size;
  }
  std::string mismatch;
  for (const auto& color : order) {
    // Indexing the map with a missing colour yields 0, which covers colours with bottles but no
    // tapes. The totals must be equal, so surplus tapes are refused as well as missing ones.
    if (have[color] == need[color]) continue;
    mismatch += (mismatch.empty() ? "" : "; ") + std::string("colour \"") + color + "\" has " +
                std::to_string(have[color]) + " tapes but its bottles need " +
                std::to_string(need[color]);
  }
  if (!mismatch.empty()) {
    throw LevelAuthoringError::At(level.file, "/tapes", "the level could not be won: " + mismatch);
  }

  engine::Random random(level.seed);
  const TapeRunShuffler::Parameters parameters{tapes.targetGroupSize, tapes.shuffleOffset,
                                               tapes.shufflesPerOffset, tapes.wholeConfigShuffles};
  const auto colors =
      !tapes.order.empty()
          ? tapes.order
          : TapeRunShuffler::Tapes(TapeRunShuffler::Order(out.groupConfigs, parameters, random));
  // The line must stay where the track's per-frame steps still move a float.
  const double tail = tapes.headDistance - static_cast<double>(colors.size() - 1) * tapes.spacing;
  // Tapes trail the head by one spacing each: 101 tapes from 5 spaced 0.5 end at 5 - 100 * 0.5 =
  // -45. With no tapes the count less one wraps around, so the empty case is tested before tail is
  // used.
  if (!colors.empty() && tail < -LevelLimits::kExtent) {
    throw LevelAuthoringError::At(level.file, "/tapes/spacing",
                                  std::to_string(colors.size()) + " tapes from " +
                                      ObjectReader::Number(tapes.headDistance) + " spaced " +
                                      ObjectReader::Number(tapes.spacing) + " end at " +
                                      ObjectReader::Number(static_cast<float>(tail)) +
                                      ", beyond -" + ObjectReader::Number(LevelLimits::kExtent));
  }
  for (size_t i = 0; i < colors.size(); ++i) {
    const auto* color = catalog.FindColor(colors[i]);
    out.tapes.push_back({colors[i], color->assetPath, color->tapeMaterialPath,
                         tapes.headDistance - static_cast<float>(i) * tapes.spacing});
  }
}

}  // namespace

// The comparison is strict and slightly tightened: with a radius of 0.5, centres must be closer
// than 0.9999, so bottles exactly 1 apart do not cover each other.
bool LevelLayout::Covers(glm::vec2 upper, glm::vec2 lower, float footprintRadius) {
  return glm::distance(upper, lower) < 2 * footprintRadius - kTouchSlack;
}

LevelLayout LevelLayout::Build(const CompactLevel& level, const LevelCatalog& catalog) {
  LevelLayout out;
  PlaceBottles(level, catalog, out);
  FillBlockers(level, out);
  RefuseBlockerLoops(level, out);
  MakeTapes(level, catalog, out);
  return out;
}

}  // namespace tools
