#pragma once
#include <string>
#include <vector>

#include "tools/CompactLevel.h"
#include "tools/LevelLayout.h"

namespace engine {
class AssetStore;
}
namespace game {
class JuiceSettings;
}

namespace tools {

// How long the game's moments take, read from the feel settings and the level's track, so
// the model keeps pace with the game when either is tuned.
struct LevelTiming {
  float frameSeconds = 1.0f / 60.0f;  // the fixed step the game and its tests run at
  float moveSeconds = 0;  // a tapped bottle's flight and landing bounce, until it counts as arrived
  float toBottleSeconds = 0;  // a tape's flight onto its bottle
  float squeezeSeconds = 0;   // the squeeze after it, at whose end a full bottle frees its cell
  float lineSpeed = 1;        // along the track, per second
  float travelEnd = 0;        // where the head tape stops on the track
  // A person reacts no sooner than this after a tap becomes possible.
  float reactionSeconds = 0.3f;
  // The reorder booster's tape swaps: one starts every interval, each takes the duration.
  float reorderInterval = 0;
  float reorderSeconds = 0;

  static LevelTiming FromSettings(const game::JuiceSettings& juice, float trackLength);
  // The length of the track template's spline, measured by building it. Throws
  // LevelAuthoringError when the template has no spline.
  static float TrackLength(engine::AssetStore& assets, const std::string& trackTemplate);
};

// A level reduced to what decides a play: bottles with colours, capacities and blockers,
// the usable tray cells, the tapes in delivery order and where they start on the track.
struct LevelModel {
  struct Bottle {
    int color = 0;
    int capacity = 0;
    std::vector<int> blockers;  // bottle indices
    int platform = 0;
  };
  std::string name;
  std::string levelType = "Common";
  std::vector<std::string> colors;  // colour names by id
  std::vector<Bottle>
      bottles;    // in the layout's order (the game's AllBottles, platform by platform)
  int cells = 0;  // usable cells at the start
  int lockedCells = 0;
  std::vector<int> tapes;            // colour ids, head first
  std::vector<float> tapeDistances;  // along the track, head first
  LevelTiming timing;
  float timeLimitSeconds = -1;  // a reachable time limit, else below 0
  int movesLimit = -1;          // a reachable moves limit, else below 0 (taps are not moves)

  // Throws LevelAuthoringError when the level has more bottles or cells than the model holds.
  static LevelModel Build(const CompactLevel& level, const LevelLayout& layout,
                          const LevelTiming& timing);
};

}  // namespace tools
