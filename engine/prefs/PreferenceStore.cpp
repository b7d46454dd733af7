#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
  auto it = _values.find(key);
  return it == _values.end() ? defaultValue : it->second;
}
void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value) {
  _values[std::string(key)] = value;
}
bool MemoryPreferenceStore::HasKey(std::string_view key) {
  return _values.find(key) != _values.end();
}
void MemoryPreferenceStore::DeleteKey(std::string_view key) {
  if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
}

fs::path SqlitePreferenceStore::DataDir(const fs::path& overrideDir) {
  if (!overrideDir.empty()) return overrideDir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return fs::path(xdg) / "bottlelift";
  }
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "bottlelift";
}

fs::path SqlitePreferenceStore::DefaultPath(const fs::path& dataDir) {
  return DataDir(dataDir) / "prefs.sqlite";
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file) : _file(std::move(file)) {
  std::error_code ec;
  fs::create_directories(_file.parent_path(), ec);
  if (Open() && Healthy()) return;
  Close();
  MoveAside();
  if (Open() && Healthy()) return;
  Close();
  Log::Info("preferences: cannot use " + _file.string() + "; progress is kept for this run only");
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  Close();
}

bool SqlitePreferenceStore::Exec(const char* sql) {
  return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqlitePreferenceStore::Open() {
  if (sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    return false;
  }
  sqlite3_busy_timeout(_db, 2000);
  // WAL with full sync: a commit is on disk when it returns, and a kill never tears the file.
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
      !Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT "
            "NULL)")) {
    return false;
  }
  auto prep = [&](const char* sql, sqlite3_stmt** st) {
    return sqlite3_prepare_v2(_db, sql, -1, st, nullptr) == SQLITE_OK;
  };
  return prep("SELECT value FROM prefs WHERE key = ?1", &_get) &&
         prep(
             "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET "
             "value = excluded.value",
             &_set) &&
         prep("SELECT 1 FROM prefs WHERE key = ?1", &_has) &&
         prep("DELETE FROM prefs WHERE key = ?1", &_delete);
}

bool SqlitePreferenceStore::Healthy() {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
  bool ok = sqlite3_step(st) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
  sqlite3_finalize(st);
  if (!ok) return false;
  // A table of the wrong shape is as unreadable as a broken file.
  if (sqlite3_prepare_v2(_db, "SELECT key, value FROM prefs LIMIT 1", -1, &st, nullptr) !=
      SQLITE_OK) {
    return false;
  }
  int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

void SqlitePreferenceStore::Close() {
  for (sqlite3_stmt** st : {&_get, &_set, &_has, &_delete}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (_db) sqlite3_close(_db);
  _db = nullptr;
}

void SqlitePreferenceStore::MoveAside() {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  fs::path target = _file;
  target += std::string(".broken-") + stamp;
  std::error_code ec;
  for (int n = 1; fs::exists(target, ec); ++n) {
    target = _file;
    target += std::string(".broken-") + stamp + "-" + std::to_string(n);
  }
  fs::rename(_file, target, ec);
  // The journal files belong to the broken database; moved beside it, not replayed.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = _file;
    side += suffix;
    if (fs::exists(side, ec)) {
      fs::path sideTarget = target;
      sideTarget += suffix;
      fs::rename(side, sideTarget, ec);
    }
  }
  _movedAside = target;
  Log::Info("preferences: " + _file.string() + " could not be read; moved it to " +
            target.string() + " and started fresh");
}

int32_t SqlitePreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
  if (!_db) return _fallback.GetInt(key, defaultValue);
  sqlite3_reset(_get);
  sqlite3_bind_text(_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int32_t value = defaultValue;
  if (sqlite3_step(_get) == SQLITE_ROW) value = static_cast<int32_t>(sqlite3_column_int64(_get, 0));
  sqlite3_reset(_get);
  return value;
}

void SqlitePreferenceStore::SetInt(std::string_view key, int32_t value) {
  if (!_db) return _fallback.SetInt(key, value);
  sqlite3_reset(_set);
  sqlite3_bind_text(_set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(_set, 2, value);
  if (sqlite3_step(_set) != SQLITE_DONE) {
    Log::Info(std::string("preferences: could not save ") + std::string(key) + ": " +
              sqlite3_errmsg(_db));
  }
  sqlite3_reset(_set);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) {
  if (!_db) return _fallback.HasKey(key);
  sqlite3_reset(_has);
  sqlite3_bind_text(_has, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bool has = sqlite3_step(_has) == SQLITE_ROW;
  sqlite3_reset(_has);
  return has;
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  if (!_db) return _fallback.DeleteKey(key);
  sqlite3_reset(_delete);
  sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(_delete);
  sqlite3_reset(_delete);
}

void SqlitePreferenceStore::DeleteAll() {
  if (!_db) return _fallback.DeleteAll();
  Exec("DELETE FROM prefs");
}

}  // namespace engine
