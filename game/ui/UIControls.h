#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/Joystick.h"
#include "game/flow/UIElement.h"

namespace game {

// Holds the on-screen joystick and hands out its direction.
class UIControls final : public UIElement {
  ENGINE_COMPONENT(UIControls)
 public:
  // The one in the scene, or null.
  static UIControls* Instance() { return _instance; }

  // The stick's direction as (x, y, 0); zero without a stick.
  glm::vec3 GetDir() const;

  void Visit(engine::Fields& f) override { f("_joystick", _joystick); }

 protected:
  void Awake() override { _instance = this; }
  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }

 private:
  engine::Ref<engine::Joystick> _joystick;
  static inline UIControls* _instance = nullptr;
};

}  // namespace game
