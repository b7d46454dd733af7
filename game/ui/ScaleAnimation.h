#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TweenAnimationBase.h"

namespace game {

// Scales its own object towards the target scale times the multiplier, or, "from", jumps
// there and grows back to the scale it had at creation.
class ScaleAnimation final : public TweenAnimationBase {
  ENGINE_COMPONENT(ScaleAnimation)
 public:
  void Play() override;
  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;

 private:
  glm::vec3 MultipliedScale() const { return _targetScale * _targetScaleMultiplier; }

  glm::vec3 _targetScale{1.0f};
  float _targetScaleMultiplier = 0.9f;
  bool _from = false;
  glm::vec3 _initScale{1.0f};
  engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace game
