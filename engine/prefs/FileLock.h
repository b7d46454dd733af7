#pragma once
#include <filesystem>

namespace engine {

// An advisory lock on a side file, shared by every process that uses the file beside it
// and taken exclusively by one that wants to rename that file. Independent of SQLite's own
// byte-range locks, so opening or closing it never disturbs them.
class FileLock {
 public:
  explicit FileLock(std::filesystem::path file) : _file(std::move(file)) {}
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Waits a little for a process that holds it exclusively; false when it cannot be had.
  bool LockShared();
  // Only when no other process holds it at all; keeps the shared lock otherwise.
  bool TryLockExclusive();
  // Back from exclusive to shared.
  void Downgrade();
  bool Held() const { return _fd >= 0; }

 private:
  bool OpenFile();

  std::filesystem::path _file;
  int _fd = -1;
};

}  // namespace engine
