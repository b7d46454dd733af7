#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Every file the program writes appears whole or not at all: the bytes go to a temporary
// file beside the target, are flushed to the disk and checked, and only then take the
// target's name. A failed write leaves an older file as it was and no temporary behind.
class OutputFile {
 public:
  // "" on success, else "PATH: cannot be written: why".
  static std::string Write(const std::filesystem::path& path, std::string_view bytes);
  // "" when `path` could be written into its folder, else the fault ("no folder X").
  // Folders are never made on the way: a mistyped path must not grow a folder chain.
  static std::string CheckFolder(const std::filesystem::path& path);
};

}  // namespace engine
