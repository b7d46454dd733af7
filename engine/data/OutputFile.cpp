#include "engine/data/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Fault(const fs::path& path, const std::string& why) {
  return path.string() + ": cannot be written: " + why;
}

std::string Errno() {
  return std::strerror(errno);
}

// Beside the target, so the rename stays on one file system; hidden, and unique in this
// process and among processes.
fs::path TemporaryBeside(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  return target.parent_path() / ("." + target.filename().string() + ".part-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

std::string WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Errno();
    if (n == 0) return "the disk took no more bytes";
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return "";
}

}  // namespace

std::string OutputFile::CheckFolder(const fs::path& path) {
  if (path.empty()) return "no file name";
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (!fs::exists(status)) return "no folder " + folder.string();
  if (!fs::is_directory(status)) return folder.string() + " is not a folder";
  return "";
}

std::string OutputFile::Write(const fs::path& path, std::string_view bytes) {
  if (std::string fault = CheckFolder(path); !fault.empty()) return Fault(path, fault);
  // A link is written through, as an ordinary write would; what it names must be a file.
  std::error_code ec;
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    target = fs::canonical(path, ec);
    if (ec) return Fault(path, "the link leads nowhere (" + ec.message() + ")");
  }
  const fs::file_status status = fs::status(target, ec);
  if (fs::is_directory(status)) return Fault(path, "is a folder");
  // Renaming over a device or a FIFO would replace it with a plain file.
  if (fs::exists(status) && !fs::is_regular_file(status))
    return Fault(path, "exists and is not a regular file");

  const fs::path temp = TemporaryBeside(target);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Fault(path, Errno());
  std::string why = WriteAll(fd, bytes);
  // A full disk may only say so when the data reaches it.
  if (why.empty() && ::fsync(fd) != 0) why = Errno();
  if (::close(fd) != 0 && why.empty()) why = Errno();
  if (why.empty()) {
    fs::rename(temp, target, ec);
    if (ec) why = ec.message();
  }
  if (!why.empty()) {
    fs::remove(temp, ec);
    return Fault(path, why);
  }
  // The new name reaches the disk with the folder; a folder that cannot be synced (some
  // file systems) still holds the whole file.
  const int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return "";
}

}  // namespace engine
