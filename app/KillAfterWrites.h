#pragma once
#include <csignal>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace app {

// Testing: the game's store, ended by SIGKILL right after its Nth write (a value, a batch,
// a delete) returns, as a crash between two writes of one frame would end it.
class KillAfterWrites final : public engine::PreferenceStore {
 public:
  KillAfterWrites(engine::PreferenceStore& store, int writes) : _store(store), _left(writes) {}

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override {
    return _store.GetInt(key, defaultValue);
  }
  bool HasKey(std::string_view key) override { return _store.HasKey(key); }
  void SetInt(std::string_view key, int32_t value) override {
    _store.SetInt(key, value);
    Wrote();
  }
  void SetInts(std::span<const engine::PreferenceValue> values) override {
    _store.SetInts(values);
    Wrote();
  }
  void DeleteKey(std::string_view key) override {
    _store.DeleteKey(key);
    Wrote();
  }
  void DeleteAll() override {
    _store.DeleteAll();
    Wrote();
  }

 private:
  void Wrote() {
    if (--_left == 0) std::raise(SIGKILL);
  }

  engine::PreferenceStore& _store;
  int _left;
};

}  // namespace app
