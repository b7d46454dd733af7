/*
 * Keeps preferences in a map for as long as the object lives; lookups search by the view itself,
 * and a key string is built only to set a value.
 */
#include "engine/prefs/PreferenceStore.h"

namespace engine {

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
  auto it = _values.find(key);
  return it == _values.end() ? defaultValue : it->second;
}
void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value) {
  _values[std::string(key)] = value;
}
// A key repeated in the batch ends with its last value.
void MemoryPreferenceStore::SetInts(std::span<const PreferenceValue> values) {
  for (const PreferenceValue& v : values) SetInt(v.key, v.value);
}
bool MemoryPreferenceStore::HasKey(std::string_view key) {
  return _values.find(key) != _values.end();
}
void MemoryPreferenceStore::DeleteKey(std::string_view key) {
  if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
}

}  // namespace engine
