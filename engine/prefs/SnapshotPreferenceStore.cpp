/*
 * Keeps integers in memory and saves them as one JSON text. Setters and deletes update the map the
 * getters read, record the change, then call Reload, which reads the slot, merges the recorded
 * changes over it and writes the result whole. The changes are cleared only after that write
 * succeeds, so a failed read or write leaves them for the next attempt. Getters answer from
 * memory, retrying first when one is due.
 */
#include "engine/prefs/SnapshotPreferenceStore.h"

#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr auto kRetryInterval = std::chrono::seconds(2);
}

SnapshotPreferenceStore::SnapshotPreferenceStore(std::unique_ptr<SnapshotSlot> slot)
    : _slot(std::move(slot)) {
  // Needs a non-null slot. If the read fails the store starts empty, and later calls try again.
  Reload();
}

// Logs only the first failure of a streak, which lasts until a write succeeds, but every failure
// pushes the next getter retry back.
void SnapshotPreferenceStore::Report(const std::string& line) {
  if (!_reported) Log::Info("saved values: " + line + "; playing on with values in memory");
  _reported = true;
  _nextRetry = std::chrono::steady_clock::now() + kRetryInterval;
}

bool SnapshotPreferenceStore::Read(Values& stored) {
  std::optional<std::string> text;
  std::string why;
  if (!_slot->Read(text, why)) {
    Report("cannot read " + _slot->Name() + " (" + why + ")");
    return false;
  }
  // An absent entry counts as a successful read of nothing, so Reload may go on to write.
  if (!text) return true;
  // The false turns off exceptions: text that does not parse gives a discarded value, which
  // is_object() rejects just like an array.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    // Read again before every write until one goes over it: put aside once only.
    const size_t seen = std::hash<std::string>{}(*text);
    if (seen == _damagedSeen) return true;
    // Set before PutAside is tried, so a failed attempt is not repeated for the same text either.
    _damagedSeen = seen;
    std::string failure;
    if (_slot->PutAside(*text, failure)) {
      Log::Info("saved values: " + _slot->Name() + " is damaged; put aside, starting afresh");
    } else {
      // Too large to keep twice, most likely: saving must go on all the same.
      Log::Info("saved values: " + _slot->Name() + " is damaged and cannot be put aside (" +
                failure + "); starting afresh, the next write replaces it");
    }
    return true;
  }
  for (const auto& [key, value] : doc.items()) {
    // Compared in 64 bits before narrowing: 2147483648 is skipped instead of turning into
    // -2147483648.
    if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
        value.get<int64_t>() <= INT32_MAX) {
      stored[key] = static_cast<int32_t>(value.get<int64_t>());
    } else if (_oddKeysReported.insert(key).second) {
      Log::Info("saved values: " + _slot->Name() + ": key '" + key +
                "' is not a 32-bit integer; skipped");
    }
  }
  return true;
}

// True when the slot's entry was added, removed or given another value since _base was taken.
bool SnapshotPreferenceStore::OthersChanged(const std::string& key, const Values& stored) const {
  auto theirs = stored.find(key);
  auto base = _base.find(key);
  if (theirs == stored.end()) return base != _base.end();
  return base == _base.end() || base->second != theirs->second;
}

SnapshotPreferenceStore::Values SnapshotPreferenceStore::Merge(const Values& stored) const {
  // Keys no one here changed keep what the slot holds (another writer's, maybe).
  Values merged = stored;
  // A growing key both sides changed keeps the larger value, deletes included.
  auto keepTheirs = [&](const std::string& key, std::optional<int32_t> ours) {
    // With 3 in _base and 7 in the slot, our 5 gives way to 7 but our 8 is written. No value on
    // our side means a delete, which also gives way.
    if (!_largest.contains(key) || !OthersChanged(key, stored)) return false;
    auto theirs = stored.find(key);
    return theirs != stored.end() && (!ours || *ours < theirs->second);
  };
  // Clearing comes first, so the single-key changes below land on top of the emptied map.
  if (_changes.DeletesAll()) {
    merged.clear();
    for (const std::string& key : _largest) {
      if (keepTheirs(key, std::nullopt)) merged[key] = stored.find(key)->second;
    }
  }
  for (const auto& [key, ours] : _changes.Keys()) {
    if (keepTheirs(key, ours)) {
      merged[key] = stored.find(key)->second;
    } else if (ours) {
      merged[key] = *ours;
    } else {
      merged.erase(key);
    }
  }
  return merged;
}

bool SnapshotPreferenceStore::Write(const Values& values) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values) doc[key] = value;
  std::string why;
  if (!_slot->Write(doc.dump(), why)) {
    Report("cannot write " + _slot->Name() + " (" + why + ")");
    return false;
  }
  if (_reported) Log::Info("saved values: " + _slot->Name() + " takes writes again");
  _reported = false;
  return true;
}

bool SnapshotPreferenceStore::Reload() {
  Values stored;
  // Returning here keeps an unreadable slot from being overwritten; _values and _base stay as they
  // were.
  if (!Read(stored)) return false;
  _loaded = true;
  if (_changes.Empty()) {
    _values = stored;
    _base = std::move(stored);
    return true;
  }
  _values = Merge(stored);
  if (!Write(_values)) {
    // The slot as read is what the changes are merged into next time.
    _base = std::move(stored);
    return false;
  }
  _base = _values;
  _changes.Clear();
  return true;
}

void SnapshotPreferenceStore::MaybeRetry() {
  // Testing _loaded makes a store that never read its slot retry even with nothing to save.
  // Setters and deletes don't wait for this interval.
  if ((!_loaded || Unsaved()) && std::chrono::steady_clock::now() >= _nextRetry) Reload();
}

int32_t SnapshotPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
  MaybeRetry();
  auto it = _values.find(key);
  return it == _values.end() ? defaultValue : it->second;
}

bool SnapshotPreferenceStore::HasKey(std::string_view key) {
  MaybeRetry();
  return _values.find(key) != _values.end();
}

void SnapshotPreferenceStore::SetInt(std::string_view key, int32_t value) {
  const PreferenceValue one{key, value};
  SetInts({&one, 1});
}

void SnapshotPreferenceStore::SetInts(std::span<const PreferenceValue> values) {
  // With changes still unsaved, setting an equal value is not skipped: it serves as another
  // attempt to write.
  bool same = !Unsaved();
  for (const PreferenceValue& v : values) {
    auto it = _values.find(v.key);
    same = same && it != _values.end() && it->second == v.value;
  }
  if (same) return;
  for (const PreferenceValue& v : values) {
    _values[std::string(v.key)] = v.value;
    _changes.Set(v.key, v.value);
  }
  // One snapshot holds them all: the slot never sees part of the batch.
  Reload();
}

void SnapshotPreferenceStore::DeleteKey(std::string_view key) {
  if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
  // Recorded even when memory lacks the key, because the slot may hold it from another writer.
  _changes.Delete(key);
  Reload();
}

void SnapshotPreferenceStore::DeleteAll() {
  _values.clear();
  _changes.DeleteAll();
  Reload();
}

void SnapshotPreferenceStore::KeepLargest(std::string_view key) {
  // The mark lives in memory only, so each new store must be told again, before the merges it
  // should affect.
  _largest.emplace(key);
}

}  // namespace engine
