#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/LevelCatalog.h"

namespace tools {

// The level-authoring step: compact level in, level template out. Every failure is a
// LevelAuthoringError whose message says what and where.
class LevelAuthoring {
 public:
  static nlohmann::json Author(const nlohmann::json& compact, const std::string& file,
                               const LevelCatalog& catalog);
  // Reads `in`, writes the template to `out` (folders made as needed).
  static void AuthorFile(const std::filesystem::path& in, const std::filesystem::path& out,
                         const LevelCatalog& catalog);
};

}  // namespace tools
