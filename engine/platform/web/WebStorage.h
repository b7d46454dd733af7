#pragma once
#include <memory>
#include <string>

#include "engine/prefs/SnapshotPreferenceStore.h"

namespace engine {

// One entry of the page's local storage: written synchronously, so a value set is kept
// however the page goes (reload, closed tab). A full or refused storage says so instead.
class LocalStorageSlot final : public SnapshotSlot {
 public:
  explicit LocalStorageSlot(std::string key) : _key(std::move(key)) {}
  bool Read(std::optional<std::string>& text, std::string& why) override;
  bool Write(const std::string& text, std::string& why) override;
  bool PutAside(const std::string& text, std::string& why) override;
  std::string Name() const override { return "local storage entry '" + _key + "'"; }

 private:
  std::string _key;
  bool _writing = true;  // the last write went in
};

// The game's saved values in the page's local storage under `key`. Another tab's write to
// the entry is read in at once (the page's storage event), a refused write is tried again
// every few seconds, and the page is told while one fails (Module.onSaveProblem, given the
// reason, then null once saving works again).
std::unique_ptr<PreferenceStore> CreateWebPreferenceStore(const std::string& key);

}  // namespace engine
