#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "game/flow/UIElement.h"

namespace game {

// The skin control: a tap plays its show animation from the start, with a haptic tap.
class UIButtonSkin final : public UIElement {
  ENGINE_COMPONENT(UIButtonSkin)
 public:
  static constexpr const char* kShowState = "SkinBtnShow";

  // Bound to the control's click.
  void OnBtnClick();

  void Visit(engine::Fields&) override {}

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Animator> m_animator;
};

}  // namespace game
