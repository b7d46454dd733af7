#pragma once
#include <sqlite3.h>

namespace prefs_testing {

// SQLite's file layer with faults switched in: while alive it is the default VFS, so every
// connection the process opens goes through it and sees the fault as the OS would show it.
class FaultyVfs {
 public:
  enum class Fault {
    None,
    DiskFull,  // writes, truncation and growing the shared-memory file fail with SQLITE_FULL
  };

  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  void Set(Fault fault) { _fault = fault; }
  static Fault Current() { return _fault; }
  static sqlite3_vfs* Real() { return _real; }

 private:
  sqlite3_vfs _vfs{};
  static inline Fault _fault = Fault::None;
  static inline sqlite3_vfs* _real = nullptr;
};

}  // namespace prefs_testing
