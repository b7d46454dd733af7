#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/PendingWrites.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

// Where a snapshot store keeps its text: one entry, replaced whole by each write (a
// browser's local storage; a test's stand-in).
class SnapshotSlot {
 public:
  virtual ~SnapshotSlot() = default;
  // The text last written, or nothing when none was; false with `why` when it cannot be read.
  virtual bool Read(std::optional<std::string>& text, std::string& why) = 0;
  // False with `why` when the text was not kept (storage full, refused).
  virtual bool Write(const std::string& text, std::string& why) = 0;
  // Keeps `text` under another name beside the entry, for a person to look at.
  virtual bool PutAside(const std::string& text, std::string& why) = 0;
  // Names the entry in messages.
  virtual std::string Name() const = 0;
};

// Integers held in memory and written whole, as one JSON object, to a slot on every change,
// so the slot always holds one complete state. Other writers (a second tab) may share the
// slot: each write reads it first and merges per key, so keys this store changed since it
// last read take its values and the others keep what the slot holds; a key given to
// KeepLargest keeps the larger value when both sides changed it. Reload takes in another
// writer's change. Nothing set is lost to a slot that fails: a refused write leaves the
// values in memory and they are merged and written again at the next change, or on a retry
// now and then. A slot that cannot be read is never written (it may hold progress); it is
// read again later and what was set meanwhile goes over it. A text that is not a JSON
// object is put aside when it fits and replaced by the next write either way; a value that
// is not a 32-bit integer is skipped and said once.
class SnapshotPreferenceStore final : public PreferenceStore {
 public:
  explicit SnapshotPreferenceStore(std::unique_ptr<SnapshotSlot> slot);

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetInts(std::span<const PreferenceValue> values) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void KeepLargest(std::string_view key) override;

  // True while memory holds changes the slot has not taken.
  bool Unsaved() const { return !_changes.Empty(); }
  // Reads the slot again (another writer changed it) and writes what it has not taken yet;
  // true when the slot holds every value.
  bool Reload();
  // The same, asked for when a write failed.
  bool Retry() { return Reload(); }

 private:
  using Values = std::map<std::string, int32_t, std::less<>>;

  bool Read(Values& stored);
  Values Merge(const Values& stored) const;
  bool OthersChanged(const std::string& key, const Values& stored) const;
  bool Write(const Values& values);
  void Report(const std::string& line);
  void MaybeRetry();

  std::unique_ptr<SnapshotSlot> _slot;
  Values _values;          // what the game reads
  Values _base;            // the slot as this store last read or wrote it
  PendingWrites _changes;  // made since then, to merge into the slot
  std::set<std::string, std::less<>> _largest;
  std::set<std::string, std::less<>> _oddKeysReported;
  size_t _damagedSeen = 0;  // hash of the damaged text last handled, so it is put aside once
  bool _loaded = false;     // the slot was read (or held nothing of ours)
  bool _reported = false;
  std::chrono::steady_clock::time_point _nextRetry;
};

}  // namespace engine
