#pragma once
#include <cstdint>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/data/RegularFile.h"

namespace tools {

// The JSON files the tools are handed (compact levels, parameters, recordings).
class JsonFile {
 public:
  // Throws LevelAuthoringError naming the file and, for a syntax fault, the place in it;
  // a file over `limit` bytes is refused unread.
  static nlohmann::json Read(const std::filesystem::path& file,
                             std::uintmax_t limit = engine::RegularFile::kMaxBytes);
};

}  // namespace tools
