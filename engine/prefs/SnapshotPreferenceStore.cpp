#include "engine/prefs/SnapshotPreferenceStore.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr auto kRetryInterval = std::chrono::seconds(2);
}

SnapshotPreferenceStore::SnapshotPreferenceStore(std::unique_ptr<SnapshotSlot> slot)
    : _slot(std::move(slot)) {
  Load();
}

bool SnapshotPreferenceStore::Load() {
  std::optional<std::string> text;
  std::string why;
  if (!_slot->Read(text, why)) {
    if (!_reported)
      Log::Info("saved values: cannot read " + _slot->Name() + " (" + why +
                "); playing on with values in memory");
    _reported = true;
    _nextRetry = std::chrono::steady_clock::now() + kRetryInterval;
    return false;
  }
  std::map<std::string, int32_t, std::less<>> stored;
  if (text) {
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
      std::string failure;
      if (!_slot->PutAside(*text, failure)) {
        // Left as it is: a person may still get it back. Nothing goes over it.
        if (!_reported)
          Log::Info("saved values: " + _slot->Name() + " is damaged and cannot be put aside (" +
                    failure + "); playing on with values in memory");
        _reported = true;
        _nextRetry = std::chrono::steady_clock::now() + kRetryInterval;
        return false;
      }
      Log::Info("saved values: " + _slot->Name() + " is damaged; put aside, starting afresh");
    } else {
      for (const auto& [key, value] : doc.items()) {
        if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
            value.get<int64_t>() <= INT32_MAX) {
          stored[key] = static_cast<int32_t>(value.get<int64_t>());
        } else {
          Log::Info("saved values: " + _slot->Name() + ": key '" + key +
                    "' is not a 32-bit integer; skipped");
        }
      }
    }
  }
  // What was set while the slot could not be read is newer than what it holds.
  if (_pending.DeletesAll()) stored.clear();
  for (const auto& [key, value] : _pending.Keys()) {
    if (value) {
      stored[key] = *value;
    } else {
      stored.erase(key);
    }
  }
  const bool changed = !_pending.Empty();
  _pending.Clear();
  _values = std::move(stored);
  _loaded = true;
  if (changed) Changed();
  return true;
}

bool SnapshotPreferenceStore::Save() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : _values) doc[key] = value;
  std::string why;
  if (_slot->Write(doc.dump(), why)) {
    _unsaved = false;
    if (_reported) Log::Info("saved values: " + _slot->Name() + " takes writes again");
    _reported = false;
    return true;
  }
  if (!_reported)
    Log::Info("saved values: cannot write " + _slot->Name() + " (" + why +
              "); playing on with values in memory");
  _reported = true;
  _nextRetry = std::chrono::steady_clock::now() + kRetryInterval;
  return false;
}

void SnapshotPreferenceStore::Changed() {
  _unsaved = true;
  if (_loaded) {
    Save();
  } else {
    MaybeRetry();
  }
}

bool SnapshotPreferenceStore::Retry() {
  if (!_loaded && !Load()) return false;
  return !_unsaved || Save();
}

void SnapshotPreferenceStore::MaybeRetry() {
  if ((!_loaded || _unsaved) && std::chrono::steady_clock::now() >= _nextRetry) Retry();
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
  bool same = !_unsaved;
  for (const PreferenceValue& v : values) {
    auto it = _values.find(v.key);
    same = same && it != _values.end() && it->second == v.value;
  }
  if (same) return;
  for (const PreferenceValue& v : values) {
    _values[std::string(v.key)] = v.value;
    if (!_loaded) _pending.Set(v.key, v.value);
  }
  // One snapshot holds them all: the slot never sees part of the batch.
  Changed();
}

void SnapshotPreferenceStore::DeleteKey(std::string_view key) {
  if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
  if (!_loaded) _pending.Delete(key);
  Changed();
}

void SnapshotPreferenceStore::DeleteAll() {
  _values.clear();
  if (!_loaded) _pending.DeleteAll();
  Changed();
}

}  // namespace engine
