/*
 * Reads a file into memory after checking its kind and size. Read calls Check before opening,
 * since opening a FIFO could already block, and both answer with an empty string or the text of
 * the fault.
 */
#include "engine/data/RegularFile.h"

#include <fstream>

namespace engine {

namespace fs = std::filesystem;

std::string RegularFile::Check(const fs::path& path, std::uintmax_t limit) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    // A path that does not exist is "missing" whether or not the library also sets an error code.
    return ec && ec != std::errc::no_such_file_or_directory ? "cannot be examined: " + ec.message()
                                                            : "missing file";
  }
  if (fs::is_directory(status)) return "is a folder, not a file";
  if (!fs::is_regular_file(status)) return "is not a regular file";
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return "cannot be examined: " + ec.message();
  if (size > limit) {
    return "is " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
           " allowed";
  }
  return "";
}

std::string RegularFile::Read(const fs::path& path, std::string& out, std::uintmax_t limit) {
  out.clear();
  if (std::string fault = Check(path, limit); !fault.empty()) return fault;
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot be read";
  // The file may have grown since it was examined; never read past the limit.
  char buffer[1 << 16];
  // The last, short block fails the read but still has bytes: 70000 bytes come as 65536, then
  // 4464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    out.append(buffer, static_cast<size_t>(in.gcount()));
    // `out` keeps what was read so far, at most one buffer past the limit.
    if (out.size() > limit) return "grew past the " + std::to_string(limit) + " bytes allowed";
  }
  if (in.bad()) return "cannot be read";
  return "";
}

}  // namespace engine
