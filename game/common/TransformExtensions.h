#pragma once
#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

// Curve-driven moves of a transform. Each is a tween of a parameter from 0 to 1 with the
// default ease, read through the curve; the caller owns the tween (it may delay it, put it
// in a sequence or kill it). The tween belongs to the transform's object.
class TransformExtensions {
 public:
  // From the world position at the moment of the call. The curve is clamped to 0..1, so
  // an overshooting curve still stops at the target.
  static engine::Tween PositionTo(engine::Transform& transform, const glm::vec3& to,
                                  const engine::AnimationCurve& curve, float duration);
  static engine::Tween PositionTo(engine::Transform& transform, const glm::vec3& from,
                                  const glm::vec3& to, const engine::AnimationCurve& curve,
                                  float duration);
  // The local scale follows `from` times the curve, unclamped, so it may overshoot.
  static engine::Tween ScaleNoise(engine::Transform& transform, const glm::vec3& from,
                                  const engine::AnimationCurve& curve, float duration);
};

}  // namespace game
