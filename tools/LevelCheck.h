#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/ContentError.h"

namespace engine {
class AssetStore;
class World;
}  // namespace engine

namespace tools {

// A built level judged as the content check judges it: the template's tree is built with
// every field read and no hooks run, and each component says what it refuses. The content
// check, the authoring step, the solver and the generator all ask this one check, so none
// of them passes a level another refuses.
class LevelCheck {
 public:
  // Builds `root` (a template's root node, at /fields/root of `file`) in `world`; the
  // faults go to the store's list, as the content check collects them.
  static void Build(engine::World& world, engine::AssetStore& assets, const nlohmann::json& root,
                    const std::string& file);
  // The same for a whole level template, in a world of its own; throws LevelAuthoringError
  // listing the faults when there are any, and leaves none in the store's list.
  static void Require(engine::AssetStore& assets, const nlohmann::json& levelTemplate,
                      const std::string& file);
};

}  // namespace tools
