#include "tools/LevelModel.h"

#include <map>

#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Template.h"
#include "engine/spline/Spline.h"
#include "game/data/JuiceSettings.h"
#include "tools/LevelAuthoringError.h"

namespace tools {

LevelTiming LevelTiming::FromSettings(const game::JuiceSettings& juice, float trackLength) {
  LevelTiming t;
  const auto& bottles = juice.Bottles();
  const auto& tapes = juice.Tapes();
  t.moveSeconds = bottles.BottleToCellDuration + bottles.EnterTrayBounce.Duration;
  t.toBottleSeconds = tapes.ToBottleDuration;
  t.squeezeSeconds = bottles.ShrinkDuration;
  t.lineSpeed = tapes.AlongLineSpeed;
  t.travelEnd = trackLength - tapes.EndOffset;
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
  auto id = [&](const std::string& color) {
    auto [it, added] = ids.emplace(color, static_cast<int>(m.colors.size()));
    if (added) m.colors.push_back(color);
    return it->second;
  };
  if (layout.bottles.size() > 64) {
    throw LevelAuthoringError::At(level.file, "/platforms", "more than 64 bottles");
  }
  for (const auto& b : layout.bottles)
    m.bottles.push_back({id(b.color), b.capacity, b.dependentOn});
  for (const auto& c : level.cells) (c.locked ? m.lockedCells : m.cells) += 1;
  if (m.cells > 16)
    throw LevelAuthoringError::At(level.file, "/tray/cells", "more than 16 usable cells");
  for (const auto& t : layout.tapes) {
    m.tapes.push_back(id(t.color));
    m.tapeDistances.push_back(t.distance);
  }
  if (level.hasLevelRules && level.loseCondition == "Time" && level.loseConditionReachable) {
    m.timeLimitSeconds = static_cast<float>(level.timerSeconds);
  }
  return m;
}

}  // namespace tools
