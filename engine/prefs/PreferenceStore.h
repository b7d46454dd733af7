#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Key-value store of 32-bit integers that outlives the process.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
};

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override { _values.clear(); }

 private:
  std::map<std::string, int32_t, std::less<>> _values;
};

// SQLite file in WAL mode; every write is its own transaction and is on disk when the call
// returns. A file that cannot be opened or read is moved aside with a timestamped name and
// a fresh store starts. If even that fails the store keeps values in memory for this run.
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
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const std::filesystem::path& File() const { return _file; }
  // Where a broken file was moved this run, if one was.
  const std::filesystem::path& MovedAside() const { return _movedAside; }
  bool InMemoryFallback() const { return !_db; }

 private:
  bool Open();
  bool Healthy();
  void Close();
  void MoveAside();
  bool Exec(const char* sql);

  std::filesystem::path _file;
  std::filesystem::path _movedAside;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _get = nullptr;
  sqlite3_stmt* _set = nullptr;
  sqlite3_stmt* _has = nullptr;
  sqlite3_stmt* _delete = nullptr;
  MemoryPreferenceStore _fallback;
};

}  // namespace engine
