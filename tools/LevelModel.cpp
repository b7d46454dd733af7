/*
 * Boils a placed level down to what the solver needs: colour ids, capacities, blockers, cell
 * counts, tape positions and the timings taken from the feel settings. FromSettings needs a track
 * length, which TrackLength gets by instantiating the track template in a temporary world; the
 * resulting timing then goes into Build together with the layout. Build checks the caps on
 * bottles, capacity and usable cells and throws LevelAuthoringError when one is passed.
 */
#include "tools/LevelModel.h"

#include <map>

#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Template.h"
#include "engine/spline/Spline.h"
#include "game/data/JuiceSettings.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelLimits.h"

namespace tools {

LevelTiming LevelTiming::FromSettings(const game::JuiceSettings& juice, float trackLength) {
  LevelTiming t;
  const auto& bottles = juice.Bottles();
  const auto& tapes = juice.Tapes();
  t.moveSeconds = bottles.BottleToCellDuration + bottles.EnterTrayBounce.Duration;
  t.toBottleSeconds = tapes.ToBottleDuration;
  t.squeezeSeconds = bottles.ShrinkDuration;
  t.lineSpeed = tapes.AlongLineSpeed;
  // The head tape stops short of the spline's end: a track of 20 with an end offset of 1.5 gives
  // 18.5.
  t.travelEnd = trackLength - tapes.EndOffset;
  t.reorderInterval = juice.TapesLine().ReorderInterval;
  t.reorderSeconds = juice.TapesLine().ReorderDuration;
  return t;
}

float LevelTiming::TrackLength(engine::AssetStore& assets, const std::string& trackTemplate) {
  auto templ = assets.Load<engine::Template>(trackTemplate);
  if (!templ) throw LevelAuthoringError(trackTemplate + ": no track template");
  engine::WorldServices services;
  services.assets = &assets;
  engine::World world(services);
  engine::Object* track = world.Instantiate(*templ);
  auto* spline = track ? track->GetComponentInChildren<engine::Spline>() : nullptr;
  if (!spline) throw LevelAuthoringError(trackTemplate + ": the track has no spline");
  return spline->Length();
}

LevelModel LevelModel::Build(const CompactLevel& level, const LevelLayout& layout,
                             const LevelTiming& timing) {
  LevelModel m;
  m.name = level.name;
  m.levelType = level.levelType;
  m.timing = timing;
  std::map<std::string, int> ids;
  // Gives each colour the next free id on first sight and the same id afterwards. Bottles are read
  // before tapes, so if the first bottles are Red, Blue, Red, then Red is 0 and Blue is 1.
  auto id = [&](const std::string& color) {
    auto [it, added] = ids.emplace(color, static_cast<int>(m.colors.size()));
    if (added) m.colors.push_back(color);
    return it->second;
  };
  // The compact reader holds these caps already; a layout built some other way meets them here.
  if (layout.bottles.size() > static_cast<size_t>(LevelLimits::kBottles)) {
    throw LevelAuthoringError::At(
        level.file, "/platforms",
        "more than " + std::to_string(LevelLimits::kBottles) + " bottles");
  }
  for (const auto& b : layout.bottles) {
    if (b.capacity < 1 || b.capacity > LevelLimits::kCapacity) {
      throw LevelAuthoringError::At(level.file, "/platforms",
                                    "bottle kind \"" + b.bottleType + "\" takes " +
                                        std::to_string(b.capacity) + " tapes, expected 1 to " +
                                        std::to_string(LevelLimits::kCapacity));
    }
    m.bottles.push_back({id(b.color), b.capacity, b.dependentOn, b.platform});
  }
  // Locked cells are counted apart and do not count towards the cap.
  for (const auto& c : level.cells) (c.locked ? m.lockedCells : m.cells) += 1;
  if (m.cells > LevelLimits::kUsableCells) {
    throw LevelAuthoringError::At(
        level.file, "/tray/cells",
        "more than " + std::to_string(LevelLimits::kUsableCells) + " usable cells");
  }
  for (const auto& t : layout.tapes) {
    m.tapes.push_back(id(t.color));
    m.tapeDistances.push_back(t.distance);
  }
  // The limit stays at -1 unless the level has rules, this is its lose condition and the condition
  // is marked reachable; the solver takes a value below 0 as no limit.
  if (level.hasLevelRules && level.loseCondition == "Time" && level.loseConditionReachable) {
    m.timeLimitSeconds = static_cast<float>(level.timerSeconds);
  }
  if (level.hasLevelRules && level.loseCondition == "Moves" && level.loseConditionReachable) {
    m.movesLimit = level.moves;
  }
  return m;
}

}  // namespace tools
