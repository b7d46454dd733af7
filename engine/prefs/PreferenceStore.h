#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/prefs/FileLock.h"
#include "engine/prefs/PendingWrites.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct PreferenceValue {
  std::string_view key;
  int32_t value;
};

// Key-value store of 32-bit integers that outlives the process.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  // Values that only make sense together (a won level, its count and its reward): a kill
  // or a failed write leaves all of them saved or none. A key given twice keeps the last.
  virtual void SetInts(std::span<const PreferenceValue> values) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // A key whose value only grows (a level reached): where writes of several writers are
  // merged, a merge keeps the larger value. A store whose writers change single keys in
  // place has nothing to merge and ignores it.
  virtual void KeepLargest(std::string_view /*key*/) {}
};

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetInts(std::span<const PreferenceValue> values) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override { _values.clear(); }

 private:
  std::map<std::string, int32_t, std::less<>> _values;
};

// SQLite file in WAL mode; every write (one value, or a batch of them) is its own
// transaction and is on disk when the call returns. Only a file SQLite reports as damaged or not a
// database (or whose table is not ours) is moved aside with a timestamped name, and only while no
// other process has it open. Any other trouble (full disk, read-only folder, no permission, locked)
// leaves the file alone: the store plays on with values in memory, tries the file again now and
// then, and writes what was set meanwhile once it works.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  explicit SqlitePreferenceStore(std::filesystem::path file);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  // $XDG_DATA_HOME/bottlelift/prefs.sqlite, or ~/.local/share/bottlelift/prefs.sqlite.
  static std::filesystem::path DefaultPath(const std::filesystem::path& dataDir = {});
  // The data folder: the given one, else $XDG_DATA_HOME/bottlelift, else ~/.local/share/...
  static std::filesystem::path DataDir(const std::filesystem::path& overrideDir = {});

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetInts(std::span<const PreferenceValue> values) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const std::filesystem::path& File() const { return _file; }
  // Where a broken file was moved this run, if one was.
  const std::filesystem::path& MovedAside() const { return _movedAside; }
  // True while values live in memory only; the file is tried again later.
  bool InMemoryFallback() const { return !_db; }
  // Tries the file now instead of waiting for the next attempt; true when it is in use.
  bool Retry();

 private:
  enum class OpenResult { Ok, Damaged, Busy, Unavailable };

  bool Connect(std::string& why);
  OpenResult Open(std::string& why);
  OpenResult OpenWaiting(std::string& why);
  OpenResult Check(std::string& why);
  bool Prepare();
  void Close();
  bool MoveAside(const std::string& why, std::string& failure);
  bool FlushPending();
  void EnterFallback(const std::string& why);
  void SeedFallback();
  void MaybeRetry();
  bool Exec(const char* sql);
  bool Upsert(std::string_view key, int32_t value);
  std::optional<int32_t> ReadValue(sqlite3_stmt* st, int column, std::string_view key);

  std::filesystem::path _file;
  std::filesystem::path _movedAside;
  FileLock _lock;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _get = nullptr;
  sqlite3_stmt* _set = nullptr;
  sqlite3_stmt* _has = nullptr;
  sqlite3_stmt* _delete = nullptr;
  MemoryPreferenceStore _fallback;
  PendingWrites _pending;
  std::chrono::steady_clock::time_point _nextRetry;
  std::set<std::string, std::less<>> _oddKeysReported;
  bool _fallbackReported = false;
};

}  // namespace engine
