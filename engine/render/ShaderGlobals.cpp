/*
 * Stores one world's shader vectors and keyword flags in arrays indexed by identifier, growing
 * them on write and treating identifiers past the end as zero or off.
 */
#include "engine/render/ShaderGlobals.h"

#include <map>
#include <mutex>

namespace engine {

int ShaderGlobals::PropertyToID(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, int, std::less<>> ids;
  // Guards the name table, which all worlds share; the arrays of each world are outside this lock.
  std::lock_guard lock(mutex);
  if (auto it = ids.find(name); it != ids.end()) return it->second;
  // Names are never erased, so the count is the next free identifier: 0, 1, 2.
  int id = static_cast<int>(ids.size());
  ids.emplace(std::string(name), id);
  return id;
}

void ShaderGlobals::SetGlobalVector(int id, const glm::vec4& v) {
  if (id < 0) return;
  if (static_cast<size_t>(id) >= _values.size()) _values.resize(id + 1, glm::vec4(0.0f));
  _values[id] = v;
}

glm::vec4 ShaderGlobals::GetGlobalVector(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= _values.size()) return glm::vec4(0.0f);
  return _values[id];
}

void ShaderGlobals::EnableKeyword(std::string_view keyword) {
  int id = PropertyToID(keyword);
  if (static_cast<size_t>(id) >= _keywords.size()) _keywords.resize(id + 1, 0);
  _keywords[id] = 1;
}

void ShaderGlobals::DisableKeyword(std::string_view keyword) {
  // Even disabling or querying an unknown name gives it an identifier.
  int id = PropertyToID(keyword);
  if (static_cast<size_t>(id) < _keywords.size()) _keywords[id] = 0;
}

bool ShaderGlobals::IsKeywordEnabled(std::string_view keyword) const {
  return IsKeywordEnabled(PropertyToID(keyword));
}

bool ShaderGlobals::IsKeywordEnabled(int id) const {
  return id >= 0 && static_cast<size_t>(id) < _keywords.size() && _keywords[id];
}

}  // namespace engine
