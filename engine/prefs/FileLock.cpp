#include "engine/prefs/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace engine {

FileLock::~FileLock() {
  if (_fd >= 0) ::close(_fd);
}

bool FileLock::OpenFile() {
  if (_fd >= 0) return true;
  _fd = ::open(_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A read-only folder may still hold the lock file of an earlier run; a read-only
  // descriptor locks as well.
  if (_fd < 0) _fd = ::open(_file.c_str(), O_RDONLY | O_CLOEXEC);
  return _fd >= 0;
}

bool FileLock::LockShared() {
  if (!OpenFile()) return false;
  // Exclusive holders only rename a file and let go, so a short wait is enough.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (::flock(_fd, LOCK_SH | LOCK_NB) != 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool FileLock::TryLockExclusive() {
  if (!OpenFile()) return false;
  if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) return true;
  ::flock(_fd, LOCK_SH | LOCK_NB);
  return false;
}

void FileLock::Downgrade() {
  if (_fd >= 0) ::flock(_fd, LOCK_SH);
}

}  // namespace engine
