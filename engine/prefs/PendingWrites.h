#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes made while the preference file could not be used, folded to the latest per key,
// so they can be replayed once it works again. A key mapped to nothing was deleted.
class PendingWrites {
 public:
  void Set(std::string_view key, int32_t value) { _keys[std::string(key)] = value; }
  void Delete(std::string_view key) { _keys[std::string(key)] = std::nullopt; }
  void DeleteAll() {
    _keys.clear();
    _deleteAll = true;
  }
  void Clear() {
    _keys.clear();
    _deleteAll = false;
  }

  bool Empty() const { return _keys.empty() && !_deleteAll; }
  bool DeletesAll() const { return _deleteAll; }
  const std::map<std::string, std::optional<int32_t>, std::less<>>& Keys() const { return _keys; }

 private:
  std::map<std::string, std::optional<int32_t>, std::less<>> _keys;
  bool _deleteAll = false;
};

}  // namespace engine
