#pragma once
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Random;

// The shapes of the tween kinds that are more than a straight blend.
class TweenMotion {
 public:
  // Scale punch offset as a fraction of the punch vector at progress t in [0, 1].
  static float Punch(float t, int vibrato, float elasticity);
  // Height of a jump as a fraction of the jump power at progress t, for `jumps` hops.
  static float JumpHeight(float t, int jumps);
  // Offsets a shake passes through, first and last zero; `points` is reused.
  static void BuildShake(std::vector<glm::vec3>& points, float duration, const glm::vec3& strength,
                         int vibrato, float randomness, bool fadeOut, Random& random);
  // Offset along a built shake path at progress t in [0, 1].
  static glm::vec3 ShakeOffset(const std::vector<glm::vec3>& points, float t);
};

}  // namespace engine
