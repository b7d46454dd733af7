#pragma once
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Lets a UI event or an animation event start the simple clip player on the same object.
class LegacyAnimationPlayer final : public engine::Component {
  ENGINE_COMPONENT(LegacyAnimationPlayer)
 public:
  void Play();

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::ClipPlayer> _animation;
};

}  // namespace game
