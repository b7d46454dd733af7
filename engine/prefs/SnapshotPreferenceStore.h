#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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
// so the slot always holds one complete state. Nothing set is lost to a slot that fails:
// a refused write leaves the values in memory and the whole state is written again at the
// next change, or on a retry now and then. A slot that cannot be read is never written
// (it may hold progress); it is read again later and what was set meanwhile goes over it.
// A text that is not a JSON object is put aside and the store starts empty (left alone if
// it cannot be put aside); a value that is not a 32-bit integer is skipped and said once.
class SnapshotPreferenceStore final : public PreferenceStore {
 public:
  explicit SnapshotPreferenceStore(std::unique_ptr<SnapshotSlot> slot);

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetInts(std::span<const PreferenceValue> values) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  // True while memory holds changes the slot has not taken.
  bool Unsaved() const { return _unsaved; }
  // Tries the slot now instead of at the next attempt; true when it holds every value.
  bool Retry();

 private:
  bool Load();
  void Changed();
  bool Save();
  void MaybeRetry();

  std::unique_ptr<SnapshotSlot> _slot;
  std::map<std::string, int32_t, std::less<>> _values;
  PendingWrites _pending;  // changes made before the slot could be read, to go over it
  bool _loaded = false;    // the slot was read (or held nothing of ours)
  bool _unsaved = false;
  bool _reported = false;
  std::chrono::steady_clock::time_point _nextRetry;
};

}  // namespace engine
