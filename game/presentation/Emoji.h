#pragma once
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace game {

// A sprite that pops up at a target, facing the game camera, after a delay from creation
// or when something calls Play.
class Emoji final : public engine::Component {
  ENGINE_COMPONENT(Emoji)
 public:
  void Play();

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Object> _target;
  engine::Ref<engine::Object> _sprite;
  float _timeToEnableAfterStart = -1;  // 0 or less: only when asked
  engine::Ref<engine::ClipPlayer> _animation;
};

}  // namespace game
