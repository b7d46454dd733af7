#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"

namespace engine {

// Global render parameters (vectors and floats by name or identifier) and global keywords
// of one world; the shaders read them when the frame is drawn.
class ShaderGlobals final : public WorldSystem {
 public:
  using WorldSystem::WorldSystem;

  // The same identifier for the same name for the life of the process.
  static int PropertyToID(std::string_view name);

  void SetGlobalVector(int id, const glm::vec4& v);
  void SetGlobalVector(std::string_view name, const glm::vec4& v) {
    SetGlobalVector(PropertyToID(name), v);
  }
  void SetGlobalFloat(int id, float v) { SetGlobalVector(id, {v, 0, 0, 0}); }
  void SetGlobalFloat(std::string_view name, float v) { SetGlobalFloat(PropertyToID(name), v); }
  // Zero when never set.
  glm::vec4 GetGlobalVector(int id) const;
  float GetGlobalFloat(int id) const { return GetGlobalVector(id).x; }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  bool IsKeywordEnabled(int id) const;

 private:
  std::vector<glm::vec4> _values;  // by identifier
  std::vector<char> _keywords;     // by identifier
};

}  // namespace engine
