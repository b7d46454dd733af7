#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/Joystick.h"
#include "game/common/SceneSingleton.h"
#include "game/flow/UIElement.h"

namespace game {

// Holds the on-screen joystick and hands out its direction.
class UIControls final : public UIElement, public SceneSingleton<UIControls> {
  ENGINE_COMPONENT(UIControls)
 public:
  // The stick's direction as (x, y, 0); zero without a stick.
  glm::vec3 GetDir() const;

  void Visit(engine::Fields& f) override { f("_joystick", _joystick); }

 protected:
  void Awake() override { RegisterInstance(); }
  void OnDestroy() override { UnregisterInstance(); }

 private:
  engine::Ref<engine::Joystick> _joystick;
};

}  // namespace game
