/*
 * Builds float tweens that run from 0 to 1 and at each step evaluate a curve and pass the result
 * to a small function that writes the transform. The public methods differ in that function and in
 * the two vectors it receives. The tween refers to the transform itself but holds its own copies
 * of the vectors.
 */
#include "game/common/TransformExtensions.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"

namespace game {

namespace {
// The curve is copied: the tween may outlive whoever authored it.
engine::Tween CurveTween(engine::Transform& transform, float duration,
                         void (*apply)(engine::Transform&, const glm::vec3&, const glm::vec3&,
                                       float),
                         const glm::vec3& a, const glm::vec3& b,
                         const engine::AnimationCurve& curve) {
  engine::Object& object = transform.GetObject();
  return object.GetWorld()
      .System<engine::TweenSystem>()
      .Float(
          0.0f, 1.0f,
          [&transform, apply, a, b, curve](float x) { apply(transform, a, b, curve.Evaluate(x)); },
          duration)
      .SetTarget(&object);
}
}  // namespace

engine::Tween TransformExtensions::PositionTo(engine::Transform& transform, const glm::vec3& to,
                                              const engine::AnimationCurve& curve, float duration) {
  // The start is read here, at the call, so a delayed tween still begins from this position.
  return PositionTo(transform, transform.Position(), to, curve, duration);
}

engine::Tween TransformExtensions::PositionTo(engine::Transform& transform, const glm::vec3& from,
                                              const glm::vec3& to,
                                              const engine::AnimationCurve& curve, float duration) {
  return CurveTween(
      transform, duration,
      [](engine::Transform& t, const glm::vec3& start, const glm::vec3& end, float c) {
        // From 2 to 6, a curve value of 0.25 gives 3, and 1.5 is clamped to 1 and gives 6.
        t.SetPosition(start + (end - start) * std::clamp(c, 0.0f, 1.0f));
      },
      from, to, curve);
}

engine::Tween TransformExtensions::ScaleNoise(engine::Transform& transform, const glm::vec3& from,
                                              const engine::AnimationCurve& curve, float duration) {
  // The second vector is ignored by this function, so from simply fills both places.
  return CurveTween(
      transform, duration,
      [](engine::Transform& t, const glm::vec3& start, const glm::vec3&, float c) {
        t.SetLocalScale(start * c);
      },
      from, from, curve);
}

}  // namespace game
