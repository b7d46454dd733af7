#pragma once
#include <filesystem>

#include "engine/data/DocumentMaker.h"

namespace tools {

// Serves the level templates ("Levels/Small") from the compact levels kept in the levels/
// folder beside the content folder (levels/Small.json), authored when first loaded. The
// game, the tools and the browser build all load levels this way; a template file of the
// same name in content/Levels/ is a fault, so a stale one never shadows its source.
class CompactLevelMaker final : public engine::DocumentMaker {
 public:
  static constexpr const char* kFolder = "Levels";

  // levels/ beside the store's content folder.
  static std::filesystem::path LevelsFolder(const engine::AssetStore& assets);

  std::vector<std::string> List(const engine::AssetStore& assets) const override;
  std::string SourceOf(const engine::AssetStore& assets, std::string_view path) const override;
  std::optional<nlohmann::json> Make(engine::AssetStore& assets,
                                     std::string_view path) const override;
};

}  // namespace tools
