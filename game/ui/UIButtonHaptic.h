#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/flow/UIElement.h"

namespace game {

// A haptics on/off control: its "on" image shows while haptics are on, and switching
// them on is confirmed by a tap of the motor. Where nothing can vibrate it hides itself.
class UIButtonHaptic final : public UIElement {
  ENGINE_COMPONENT(UIButtonHaptic)
 public:
  void UpdateHaptic();
  // Bound to the control's click.
  void OnClickBtn();

  void Visit(engine::Fields& f) override;

 protected:
  void Start() override;

 private:
  engine::Ref<engine::Object> _hapticOnImage;
};

}  // namespace game
