#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/LevelCatalog.h"

namespace engine {
class AssetStore;
}

namespace tools {

// The level-authoring step: compact level in, level template out. Every failure is a
// LevelAuthoringError whose message says what and where.
class LevelAuthoring {
 public:
  static nlohmann::json Author(const nlohmann::json& compact, const std::string& file,
                               const LevelCatalog& catalog);
  // Reads `in`, writes the template to `out` (folders made as needed) once the built level
  // passes the content check (LevelCheck) on `assets`, whose colours and kinds it uses.
  static void AuthorFile(const std::filesystem::path& in, const std::filesystem::path& out,
                         engine::AssetStore& assets);
};

}  // namespace tools
