/*
 * Wraps SQLite's default VFS and forwards file calls to it, except those that need more space
 * while the disk-full fault is set. Open places the wrapper and the real file in one block and
 * installs the method table that leads back here. The fault and the real VFS are static, so only
 * one instance should be alive at a time.
 */
#include "tests/engine/prefs/FaultyVfs.h"

namespace prefs_testing {

namespace {

// The real file sits right behind the wrapper in the memory SQLite gives us.
struct File {
  // Must stay first: SQLite passes a sqlite3_file pointer that is cast back to File.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<File*>(f)->real;
}
// Asked on each call, so a test can switch the fault while connections are open.
bool Full() {
  return FaultyVfs::Current() == FaultyVfs::Fault::DiskFull;
}

int Close(sqlite3_file* f) {
  return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), buf, amount, offset);
}
int Write(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
  if (Full()) return SQLITE_FULL;
  return Real(f)->pMethods->xWrite(Real(f), buf, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (Full()) return SQLITE_FULL;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  // A full disk cannot grow the shared-memory file that a WAL reader needs.
  if (Full() && extend) return SQLITE_FULL;
  return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
// A null pointer with SQLITE_OK tells SQLite to use xRead instead.
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  *out = nullptr;  // no memory mapping: every read goes through Read
  return SQLITE_OK;
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
  return SQLITE_OK;
}

// The order is fixed by SQLite's struct. Version 3 covers the shared-memory methods that WAL needs
// and the Fetch pair.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* f = reinterpret_cast<File*>(file);
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  // SQLite calls xClose after a failed open if pMethods is set, so it is filled in below only when
  // the real file has its own methods.
  f->base.pMethods = nullptr;
  int rc = FaultyVfs::Real()->xOpen(FaultyVfs::Real(), name, f->real, flags, outFlags);
  if (f->real->pMethods) f->base.pMethods = &kMethods;
  return rc;
}

}  // namespace

FaultyVfs::FaultyVfs() {
  // Has to run before registering, or the lookup could return this wrapper and the calls would go
  // round in circles.
  _real = sqlite3_vfs_find(nullptr);
  _vfs = *_real;
  _vfs.zName = "faulty";
  // Room for both: the wrapper, then the real file at f + 1 in Open.
  _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
  _vfs.xOpen = Open;
  _vfs.pNext = nullptr;
  sqlite3_vfs_register(&_vfs, 1);
}

FaultyVfs::~FaultyVfs() {
  // Static, so the fault would otherwise carry over to the next instance. Connections must be
  // closed by now, as they still refer to _vfs.
  _fault = Fault::None;
  sqlite3_vfs_unregister(&_vfs);
  sqlite3_vfs_register(_real, 1);
}

}  // namespace prefs_testing
