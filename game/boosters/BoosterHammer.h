#pragma once
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/tween/Sequence.h"
#include "game/boosters/BoosterHammerAnimationEventCaptor.h"

namespace game {

// The hammer of the game scene: flies from its resting place to a point of the board,
// swings once (the swing clip's hit frame plays the hit) and flies back. It changes
// nothing on the board by itself.
class BoosterHammer final : public engine::Component {
  ENGINE_COMPONENT(BoosterHammer)
 public:
  enum class BoosterHammerFadeState : int32_t { Appear = 0, Disappear = 1 };

  static constexpr const char* kHitClip = "BoosterHammer@Hit";
  static inline const int HitKeyHash = engine::Animator::StringToHash("hit");

  const glm::vec3& InitPosition() const { return _initPosition; }

  engine::Sequence MoveToPosition(const glm::vec3& target, BoosterHammerFadeState fadeState);
  engine::Sequence MoveToInitPosition() {
    return MoveToPosition(_initPosition, BoosterHammerFadeState::Disappear);
  }
  void TriggerHit(std::function<void()> onHitAction);
  float HitDuration() const;
  void OnHammerHit();

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<BoosterHammerAnimationEventCaptor> _eventCaptor;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Object> _hitVfxLocation;
  std::function<void()> _onHitAction;
  glm::vec3 _initPosition{0.0f};
};

}  // namespace game

ENGINE_ENUM_NAMES(game::BoosterHammer::BoosterHammerFadeState, "Appear", "Disappear")
