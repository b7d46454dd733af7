#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Authored files are read only when they are regular files of a sane size, so a FIFO, a
// device or a runaway file inside the content folder can neither block nor exhaust memory.
class RegularFile {
 public:
  static constexpr std::uintmax_t kMaxBytes = 64u << 20;

  // "" when the path names a readable regular file of at most `limit` bytes, else the fault.
  static std::string Check(const std::filesystem::path& path, std::uintmax_t limit = kMaxBytes);
  // Reads the whole file into `out`; "" on success, else the fault.
  static std::string Read(const std::filesystem::path& path, std::string& out,
                          std::uintmax_t limit = kMaxBytes);
};

}  // namespace engine
