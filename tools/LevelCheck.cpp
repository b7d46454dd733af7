/*
 * Builds a level's tree in a world and lets the asset store collect the faults that turn up.
 * Require wraps Build with a world of its own and an emptied fault list, then turns any faults
 * into one exception, while Build alone leaves them in the store for its caller.
 */
#include "tools/LevelCheck.h"

#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/data/TreeBuilder.h"
#include "tools/LevelAuthoringError.h"

namespace tools {

void LevelCheck::Build(engine::World& world, engine::AssetStore& assets, const nlohmann::json& root,
                       const std::string& file) {
  {
    engine::TreeBuilder builder(world, assets);
    builder.Build(root, nullptr, file, "/fields/root", 0);
    builder.Finish(false);
    for (engine::Object* built : builder.Roots()) world.Destroy(built);
  }
  world.Step(0);
}

void LevelCheck::Require(engine::AssetStore& assets, const nlohmann::json& levelTemplate,
                         const std::string& file) {
  engine::WorldServices services;
  services.assets = &assets;
  engine::World world(services);
  // The store's list is set aside while the level is built, so its faults are the level's.
  const std::vector<engine::ContentError> earlier = assets.Errors();
  assets.ClearErrors();
  Build(world, assets, levelTemplate.at("fields").at("root"), file);
  // Copied before the list is cleared, because the earlier errors are then reported back into that
  // same list.
  const std::vector<engine::ContentError> faults = assets.Errors();
  assets.ClearErrors();
  for (const auto& e : earlier) assets.Report(e);
  if (faults.empty()) return;
  std::string message = file + ": the built level is refused by the content check:";
  constexpr size_t kShown = 5;
  // With 7 faults, five are listed and the message closes with "and 2 more"; with exactly five
  // there is no closing line.
  for (size_t i = 0; i < faults.size() && i < kShown; ++i) {
    message += "\n  " + faults[i].ToString();
  }
  if (faults.size() > kShown) {
    message += "\n  and " + std::to_string(faults.size() - kShown) + " more";
  }
  throw LevelAuthoringError(message);
}

}  // namespace tools
