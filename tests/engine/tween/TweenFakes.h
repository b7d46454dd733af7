#pragma once
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace tween_fakes {

// Stand-ins with the accessors of the UI widgets. Writes are counted outside the
// component, so a test can tell that nothing wrote to it after it was destroyed.
class FakeImage final : public engine::Component {
  ENGINE_COMPONENT(FakeImage)
 public:
  engine::Color GetColor() const { return color; }
  void SetColor(const engine::Color& c) {
    color = c;
    if (writes) ++*writes;
  }
  engine::Color color = engine::Color::White();
  int* writes = nullptr;
};

class FakeCanvasGroup final : public engine::Component {
  ENGINE_COMPONENT(FakeCanvasGroup)
 public:
  float Alpha() const { return alpha; }
  void SetAlpha(float a) {
    alpha = a;
    if (writes) ++*writes;
  }
  float alpha = 1;
  int* writes = nullptr;
};

class FakeRect final : public engine::Component {
  ENGINE_COMPONENT(FakeRect)
 public:
  glm::vec3 AnchoredPosition3D() const { return position; }
  void SetAnchoredPosition3D(glm::vec3 p) { position = p; }
  glm::vec3 position{0.0f};
};

class FakeSlider final : public engine::Component {
  ENGINE_COMPONENT(FakeSlider)
 public:
  float Value() const { return value; }
  void SetValue(float v) { value = v; }
  float value = 0;
};

}  // namespace tween_fakes
