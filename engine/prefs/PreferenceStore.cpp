/*
 * Stores whole-number preferences in one SQLite table and carries on from memory while the file
 * cannot be used. A null _db marks that state: reads then come from _fallback, and writes go to
 * both _fallback and _pending. A failed write calls EnterFallback, which copies what can be read
 * into memory and closes the file. Later calls pass through MaybeRetry, which reconnects once the
 * retry interval is over and replays _pending in one transaction. A damaged file is renamed under
 * the exclusive lock, not overwritten.
 */
#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

// The first usable choice wins: the override, XDG_DATA_HOME, then HOME. With only
// HOME=/home/player set, the result is /home/player/.local/share/bottlelift.
fs::path SqlitePreferenceStore::DataDir(const fs::path& overrideDir) {
  if (!overrideDir.empty()) return overrideDir;
  // The XDG rules make a relative path invalid, so one is passed over.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return fs::path(xdg) / "bottlelift";
  }
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "bottlelift";
}

fs::path SqlitePreferenceStore::DefaultPath(const fs::path& dataDir) {
  return DataDir(dataDir) / "prefs.sqlite";
}

namespace {

constexpr auto kRetryInterval = std::chrono::seconds(5);
constexpr int kBusyTimeoutMs = 5000;
// How long opening keeps trying while other processes set the same file up.
constexpr auto kOpenPatience = std::chrono::seconds(10);

bool IsDamage(int rc) {
  // Extended result codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517,
  // and 517 & 0xff is 5, SQLITE_BUSY.
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}
bool IsBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A file: URI for the path, so a read-only look can ask for the file as it lies.
std::string FileUri(const fs::path& file, const char* query) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      // Anything else becomes its byte in hex, high half first. A question mark, 0x3F, turns into
      // %3F; left plain, it would start the query too early.
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?" + query;
}

// PRAGMA table_info of our table as "name type notnull pk" per column.
constexpr std::string_view kColumns = "key TEXT 1 1, value INTEGER 1 0";

}  // namespace

// Construction succeeds even when the file cannot be used; the store then starts in memory.
SqlitePreferenceStore::SqlitePreferenceStore(fs::path file)
    : _file(std::move(file)), _lock(fs::path(_file).concat(".lock")) {
  std::string why;
  if (!Connect(why)) EnterFallback(why);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  // A last chance for what was set while the file could not be written.
  if (!_db && !_pending.Empty()) Retry();
  Close();
}

bool SqlitePreferenceStore::Exec(const char* sql) {
  return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqlitePreferenceStore::Connect(std::string& why) {
  std::error_code ec;
  // An error here is not reported, since opening the file in a missing folder fails next and gives
  // the reason.
  fs::create_directories(_file.parent_path(), ec);
  // Without the lock the file is still used, but never renamed.
  const bool locked = _lock.LockShared();
  std::string detail;
  OpenResult result = OpenWaiting(detail);
  if (result == OpenResult::Damaged) {
    // This process lets go of the file before it asks for the right to rename it. Without the
    // shared lock nothing is known about other users, so the file is then not moved.
    Close();
    if (!locked || !_lock.TryLockExclusive()) {
      why = _file.string() + " is damaged (" + detail +
            ") but another game process may have it open, so it is left as it is";
      return false;
    }
    // No one else has it open now. Look again: another process may have replaced it.
    result = OpenWaiting(detail);
    if (result == OpenResult::Damaged) {
      Close();
      if (!MoveAside(detail, why)) {
        _lock.Downgrade();
        return false;
      }
      // The path is free after the move, so this open creates a new file with an empty table.
      result = OpenWaiting(detail);
    }
    // The exclusive lock lasts until the new file has been opened, so a process waiting in
    // LockShared does not meet the gap between the rename and the new file.
    _lock.Downgrade();
  }
  if (result == OpenResult::Ok) return true;
  Close();
  why = "cannot use " + _file.string() + " now (" + detail + "); the file is left as it is";
  return false;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenWaiting(std::string& why) {
  // Some lock conflicts while several processes create or convert the file come back at
  // once instead of through the busy timeout: those are tried again.
  const auto deadline = std::chrono::steady_clock::now() + kOpenPatience;
  // Seeding with the process id gives competing processes different pauses, from 5 to 24 ms, so
  // they do not keep colliding in step.
  std::minstd_rand jitter(static_cast<unsigned>(::getpid()));
  for (;;) {
    OpenResult result = Open(why);
    if (result != OpenResult::Busy) return result;
    // A busy attempt may leave a handle or prepared statements behind; they must go before the
    // next open overwrites the pointers.
    Close();
    // Lasting contention ends as Unavailable, not Damaged, so a busy file is not moved aside. The
    // deadline is looked at only after an attempt, so at least one is made.
    if (std::chrono::steady_clock::now() > deadline) return OpenResult::Unavailable;
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + jitter() % 20));
  }
}

// On failure the handle may stay open, and the caller must call Close.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(std::string& why) {
  auto fail = [&](int rc) {
    // SQLite usually gives a handle even when opening fails, and its message says more; without
    // one, only the code's general text is left.
    why = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
    if (IsBusy(rc)) return OpenResult::Busy;
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
  };
  int rc =
      sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // Other game processes may be opening the same file: wait for their locks.
  sqlite3_busy_timeout(_db, kBusyTimeoutMs);
  // SQLite may fall back to a read-only connection when the file cannot be written, and still
  // report success.
  if (sqlite3_db_readonly(_db, "main") == 1) {
    why = "the file can only be read";
    return OpenResult::Unavailable;
  }
  // WAL with normal sync: a commit outlives the process the moment it returns and a kill
  // never tears the file; only a power cut may lose the last ones. A full sync waits for
  // the disk on every commit, up to tens of milliseconds on the frame that saves.
  for (const char* sql :
       {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT "
        "NULL)"}) {
    rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  // The shape is checked after the CREATE, because IF NOT EXISTS accepts an existing table of any
  // shape. The statements come last, as they need the right table.
  if (OpenResult checked = Check(why); checked != OpenResult::Ok) return checked;
  if (!Prepare()) return fail(sqlite3_errcode(_db));
  return OpenResult::Ok;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Check(std::string& why) {
  // Runs one query and hands each row to the callback; true only if it ran to its end. Finalizing
  // a failed statement keeps its error on the connection, so failure can still tell busy from
  // damaged.
  auto step = [&](const char* sql, auto&& row) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(_db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE) return true;
    why = sqlite3_errmsg(_db);
    return false;
  };
  auto text = [](sqlite3_stmt* st, int column) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return std::string(t ? t : "");
  };
  std::string quick;
  auto failure = [&] {
    const int rc = sqlite3_errcode(_db);
    if (IsBusy(rc)) return OpenResult::Busy;
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
  };
  // A sound file gives the single row "ok". Problems come as rows of their own and are run
  // together into the reason.
  if (!step("PRAGMA quick_check", [&](sqlite3_stmt* st) { quick += text(st, 0); })) {
    return failure();
  }
  if (quick != "ok") {
    why = "integrity check: " + quick;
    return OpenResult::Damaged;
  }
  // A table of another shape would take or drop writes in ways nobody meant.
  std::string kind;
  int triggers = 0;
  std::string columns;
  bool read =
      step("SELECT type FROM sqlite_master WHERE name = 'prefs'",
           [&](sqlite3_stmt* st) { kind += text(st, 0); }) &&
      step("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'prefs'",
           [&](sqlite3_stmt* st) { triggers = sqlite3_column_int(st, 0); }) &&
      step("PRAGMA table_info(prefs)", [&](sqlite3_stmt* st) {
        if (!columns.empty()) columns += ", ";
        columns += text(st, 1) + " " + text(st, 2) + " " + text(st, 3) + " " + text(st, 5);
      });
  if (!read) return failure();
  // The kind is compared too, because a view can have columns of the same names. Another shape
  // counts as damage, so the file is set aside for a new one.
  const bool same = kind == "table" && triggers == 0 && columns == kColumns;
  if (!same) {
    why = "its prefs table is not (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
    return OpenResult::Damaged;
  }
  return OpenResult::Ok;
}

// Stops at the first statement that fails, so the error code Open reads is that one's. Statements
// not reached stay null, which Close accepts.
bool SqlitePreferenceStore::Prepare() {
  auto prep = [&](const char* sql, sqlite3_stmt** st) {
    return sqlite3_prepare_v2(_db, sql, -1, st, nullptr) == SQLITE_OK;
  };
  return prep("SELECT value FROM prefs WHERE key = ?1", &_get) &&
         prep(
             "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET "
             "value = excluded.value",
             &_set) &&
         prep("SELECT value FROM prefs WHERE key = ?1", &_has) &&
         prep("DELETE FROM prefs WHERE key = ?1", &_delete);
}

void SqlitePreferenceStore::Close() {
  // Statements go before the connection, since sqlite3_close refuses while any are left. Clearing
  // the pointers makes a second Close harmless.
  for (sqlite3_stmt** st : {&_get, &_set, &_has, &_delete}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (_db) sqlite3_close(_db);
  _db = nullptr;
}

// Expects the file closed and the exclusive lock held. On failure it tries to put back what it
// moved and gives the reason in failure.
bool SqlitePreferenceStore::MoveAside(const std::string& why, std::string& failure) {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  fs::path target = fs::path(_file).concat(std::string(".broken-") + stamp);
  std::error_code ec;
  // Two moves within one second would share a name, so the later ones get -1, -2 and so on.
  for (int n = 1; fs::exists(target, ec); ++n) {
    target = fs::path(_file).concat(std::string(".broken-") + stamp + "-" + std::to_string(n));
  }
  // The journal files go first and with it: left behind, a fresh file would replay them.
  std::vector<std::pair<fs::path, fs::path>> moved;
  // Only finished renames are in the list, so a failure halfway brings back just those, and the
  // journals rejoin their database.
  auto undo = [&] {
    for (auto& [from, to] : moved) fs::rename(to, from, ec);
  };
  for (const char* suffix : {"-wal", "-shm", "-journal", ""}) {
    fs::path from = fs::path(_file).concat(suffix);
    if (*suffix && !fs::exists(from, ec)) continue;
    fs::path to = fs::path(target).concat(suffix);
    std::error_code renameError;
    fs::rename(from, to, renameError);
    if (renameError) {
      undo();
      failure = _file.string() + " is damaged (" + why + ") and could not be moved aside (" +
                renameError.message() + "), so it is left as it is";
      return false;
    }
    moved.emplace_back(from, to);
  }
  _movedAside = target;
  Log::Info("preferences: " + _file.string() + " is damaged (" + why + "); moved it to " +
            target.string() + " and started fresh");
  return true;
}

std::optional<int32_t> SqlitePreferenceStore::ReadValue(sqlite3_stmt* st, int column,
                                                        std::string_view key) {
  // SQLite can store other types in an INTEGER column, so each value's own type decides. Whole
  // numbers beyond 32 bits are clamped: 3000000000 reads as 2147483647.
  if (sqlite3_column_type(st, column) == SQLITE_INTEGER) {
    const int64_t v = sqlite3_column_int64(st, column);
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  }
  // The insert tells whether the key is new, so repeated reads of it log once.
  if (_oddKeysReported.insert(std::string(key)).second) {
    Log::Info("preferences: " + std::string(key) + " in " + _file.string() +
              " is not a whole number; it reads as unset");
  }
  return std::nullopt;
}

// Copies as much as can be read; rows read before an error stay in _fallback, and a later look
// overwrites the same keys.
void SqlitePreferenceStore::SeedFallback() {
  auto readAll = [&](sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      // The byte count is asked for after the text, so it measures the UTF-8 form, and a key with
      // a zero byte inside keeps its full length.
      std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
      if (auto v = ReadValue(st, 1, key)) _fallback.SetInt(key, *v);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
  };
  if (_db) {
    readAll(_db);
    return;
  }
  std::error_code ec;
  if (!fs::exists(_file, ec)) return;
  // Read-only looks: the usual one, then one that needs no journal files at all.
  for (const char* query : {"mode=ro", "immutable=1"}) {
    sqlite3* db = nullptr;
    // With immutable=1 SQLite takes no locks and ignores the WAL, so commits still waiting there
    // are not seen. That is why it is tried second.
    const std::string uri = FileUri(_file, query);
    bool done = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                nullptr) == SQLITE_OK &&
                readAll(db);
    sqlite3_close(db);
    if (done) return;
  }
}

void SqlitePreferenceStore::EnterFallback(const std::string& why) {
  // Seeding comes before Close so that it can read through the connection while there is one.
  SeedFallback();
  Close();
  _nextRetry = std::chrono::steady_clock::now() + kRetryInterval;
  // One outage is logged once; Retry clears the flag when the file works again.
  if (_fallbackReported) return;
  _fallbackReported = true;
  Log::Info("preferences: " + why +
            "; progress is kept in memory and saved to the file once it can be written");
}

// Replays the kept writes as all or nothing. On failure _pending is untouched, so the next try
// starts from the same set.
bool SqlitePreferenceStore::FlushPending() {
  if (_pending.Empty()) return true;
  if (!Exec("BEGIN IMMEDIATE")) return false;
  // The clearing goes first because the keys kept beside it were written after it. Set a,
  // DeleteAll, set b leaves only b in the list: the table is emptied, then b is inserted.
  bool ok = !_pending.DeletesAll() || Exec("DELETE FROM prefs");
  for (const auto& [key, value] : _pending.Keys()) {
    if (!ok) break;
    sqlite3_stmt* st = value ? _set : _delete;
    sqlite3_reset(st);
    // The length is passed and SQLite makes its own copy, so the bytes need no terminating zero
    // and need not outlive the call.
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) sqlite3_bind_int64(st, 2, *value);
    ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
  }
  ok = ok && Exec("COMMIT");
  if (!ok) Exec("ROLLBACK");
  return ok;
}

bool SqlitePreferenceStore::Retry() {
  if (_db) return true;
  std::string why;
  // A connection that opens but cannot take the pending writes is closed again; otherwise reads
  // would go to a file that lacks them.
  if (!Connect(why) || !FlushPending()) {
    Close();
    _nextRetry = std::chrono::steady_clock::now() + kRetryInterval;
    return false;
  }
  Log::Info("preferences: " + _file.string() + " works again; what was set meanwhile is saved");
  // Memory is dropped only after the commit. Emptying _fallback also keeps old values out of the
  // next outage's copy.
  _pending.Clear();
  _fallback.DeleteAll();
  _fallbackReported = false;
  return true;
}

void SqlitePreferenceStore::MaybeRetry() {
  if (!_db && std::chrono::steady_clock::now() >= _nextRetry) Retry();
}

int32_t SqlitePreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
  MaybeRetry();
  if (!_db) return _fallback.GetInt(key, defaultValue);
  sqlite3_reset(_get);
  sqlite3_bind_text(_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int32_t value = defaultValue;
  // A missing row, a failed read and a value that is not a whole number all give the default.
  if (sqlite3_step(_get) == SQLITE_ROW) value = ReadValue(_get, 0, key).value_or(defaultValue);
  // Resetting ends the read; a statement left on its row would keep a read transaction open.
  sqlite3_reset(_get);
  return value;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) {
  MaybeRetry();
  if (!_db) return _fallback.HasKey(key);
  sqlite3_reset(_has);
  sqlite3_bind_text(_has, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  // An unreadable value counts as unset, as GetInt reads it.
  bool has = sqlite3_step(_has) == SQLITE_ROW && sqlite3_column_type(_has, 0) == SQLITE_INTEGER;
  sqlite3_reset(_has);
  return has;
}

bool SqlitePreferenceStore::Upsert(std::string_view key, int32_t value) {
  sqlite3_reset(_set);
  sqlite3_bind_text(_set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(_set, 2, value);
  // The code is kept across the reset. Resetting after a failed step leaves the error on the
  // connection, where the callers read its message.
  const int rc = sqlite3_step(_set);
  sqlite3_reset(_set);
  return rc == SQLITE_DONE;
}

void SqlitePreferenceStore::SetInt(std::string_view key, int32_t value) {
  MaybeRetry();
  if (_db) {
    if (Upsert(key, value)) return;
    EnterFallback("could not save " + std::string(key) + " to " + _file.string() + " (" +
                  sqlite3_errmsg(_db) + ")");
  }
  // Reached both during an outage and right after a failed save. It must follow EnterFallback,
  // whose copy from the file would otherwise put the old value over the new one.
  _fallback.SetInt(key, value);
  _pending.Set(key, value);
}

void SqlitePreferenceStore::SetInts(std::span<const PreferenceValue> values) {
  if (values.empty()) return;
  MaybeRetry();
  if (_db) {
    // IMMEDIATE takes the write lock at the start, so a conflict shows before any value is
    // written.
    bool ok = Exec("BEGIN IMMEDIATE");
    for (const PreferenceValue& v : values) {
      if (!ok) break;
      ok = Upsert(v.key, v.value);
    }
    if (ok && Exec("COMMIT")) return;
    // The message is copied before the next statement replaces it. The rollback must come before
    // EnterFallback, which reads through this same connection and would take in the half-written
    // batch.
    const std::string why = sqlite3_errmsg(_db);
    Exec("ROLLBACK");
    // The pending writes go in later as one transaction too, so the batch stays whole.
    EnterFallback("could not save " + std::string(values.front().key) +
                  " and the values saved with it to " + _file.string() + " (" + why + ")");
  }
  for (const PreferenceValue& v : values) {
    _fallback.SetInt(v.key, v.value);
    _pending.Set(v.key, v.value);
  }
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  MaybeRetry();
  if (_db) {
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(_delete);
    sqlite3_reset(_delete);
    // Deleting a key that is not there also ends in SQLITE_DONE, so it counts as success.
    if (rc == SQLITE_DONE) return;
    EnterFallback("could not delete " + std::string(key) + " from " + _file.string() + " (" +
                  sqlite3_errmsg(_db) + ")");
  }
  _fallback.DeleteKey(key);
  // The deletion itself is remembered, so the replay removes the row still in the file.
  _pending.Delete(key);
}

void SqlitePreferenceStore::DeleteAll() {
  MaybeRetry();
  if (_db) {
    if (Exec("DELETE FROM prefs")) return;
    EnterFallback("could not clear " + _file.string() + " (" + sqlite3_errmsg(_db) + ")");
  }
  _fallback.DeleteAll();
  // Drops the writes kept so far, as the clearing overrides them; later ones are replayed after
  // it.
  _pending.DeleteAll();
}

}  // namespace engine
