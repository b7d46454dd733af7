#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace engine {

struct GlobalVector {
  std::string name;
  glm::vec4 value{0.0f};
  void Visit(Fields& f) {
    f("name", name);
    f("value", value);
  }
};

// A scene's authored lighting, fog and starting global render parameters and keywords,
// applied when it wakes. Scripts may change any of them later.
class RenderEnvironment final : public Component {
  ENGINE_COMPONENT(RenderEnvironment)
 public:
  void Visit(Fields& f) override {
    f("_ambientLight", _ambientLight);
    f("_fog", _fog);
    f("_fogColor", _fogColor);
    f("_fogStartDistance", _fogStart);
    f("_fogEndDistance", _fogEnd);
    f("_globalVectors", _globalVectors);
    f("_globalKeywords", _globalKeywords);
  }
  void Apply();

 protected:
  void Awake() override { Apply(); }

 private:
  Color _ambientLight{0.45f, 0.45f, 0.5f, 1};
  bool _fog = false;
  Color _fogColor{0.8f, 0.85f, 0.95f, 1};
  float _fogStart = 20;
  float _fogEnd = 80;
  std::vector<GlobalVector> _globalVectors;
  std::vector<std::string> _globalKeywords;
};

}  // namespace engine
