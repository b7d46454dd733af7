#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

namespace tools {

// The JSON files the tools are handed (compact levels, parameters, recordings).
class JsonFile {
 public:
  // Throws LevelAuthoringError naming the file and, for a syntax fault, the place in it.
  static nlohmann::json Read(const std::filesystem::path& file);
};

}  // namespace tools
