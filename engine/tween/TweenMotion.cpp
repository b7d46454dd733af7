#include "engine/tween/TweenMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

// The punch is h = max(1, 2 * vibrato) half-swings of a sine, alternating push and
// swing-back. Half-swing i (0-based) has amplitude 1 - i / h, so the first push reaches
// the whole punch and the last one dies out; swing-backs are scaled by elasticity:
//   f(t) = (1 - floor(h t) / h) * sin(pi h t) * (sin < 0 ? elasticity : 1)
// f stays in [-elasticity, 1] and is exactly 0 at t = 0 and t = 1.
float TweenMotion::Punch(float t, int vibrato, float elasticity) {
  if (t <= 0 || t >= 1) return 0;
  const float h = static_cast<float>(std::max(1, 2 * vibrato));
  const float e = std::clamp(elasticity, 0.0f, 1.0f);
  const float swing = std::floor(h * t);
  float s = std::sin(kPi * h * t) * (1 - swing / h);
  return s < 0 ? s * e : s;
}

// Each hop is a parabola 4 u (1 - u) over its share u of the eased progress, so the
// height is 0 at every landing and the last landing is the target.
float TweenMotion::JumpHeight(float t, int jumps) {
  if (t <= 0 || t >= 1) return 0;
  const float n = static_cast<float>(std::max(1, jumps));
  float u = t * n - std::floor(t * n);
  return 4 * u * (1 - u);
}

// A shake of n = max(2, round(vibrato * duration)) legs runs through points P0..Pn with
// P0 = Pn = 0. Point i (0 < i < n) is strength * d_i (per axis), times 1 - i / n with fade
// out. d_1 is a random unit direction; d_(i+1) is -d_i turned by a random angle of at most
// `randomness` degrees about a random axis across it. Axes of zero strength stay out of
// the directions, so a flat shake turns within its plane. Points are inside the strength
// box, and so is every blend of two of them.
void TweenMotion::BuildShake(std::vector<glm::vec3>& points, float duration,
                             const glm::vec3& strength, int vibrato, float randomness, bool fadeOut,
                             Random& random) {
  const int n = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
  const float maxTurn = glm::radians(std::clamp(randomness, 0.0f, 180.0f));
  glm::vec3 mask(strength.x != 0 ? 1.0f : 0.0f, strength.y != 0 ? 1.0f : 0.0f,
                 strength.z != 0 ? 1.0f : 0.0f);
  const float live = mask.x + mask.y + mask.z;
  auto randomDirection = [&] {
    for (int tries = 0; tries < 16; ++tries) {
      glm::vec3 v(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
      v *= mask;
      float len = glm::length(v);
      if (len > 1e-3f) return v / len;
    }
    return mask.x != 0 ? glm::vec3(1, 0, 0)
                       : (mask.y != 0 ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1));
  };
  points.clear();
  points.emplace_back(0.0f);
  glm::vec3 dir = randomDirection();
  for (int i = 1; i < n; ++i) {
    float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
    points.push_back(strength * dir * fade);
    glm::vec3 back = -dir;
    if (live >= 2) {
      // With a flat shake the axis is the dead one; otherwise any axis across `back`.
      glm::vec3 axis = live == 2 ? glm::vec3(1.0f) - mask : glm::cross(back, randomDirection());
      if (glm::length(axis) < 1e-4f) axis = glm::cross(back, glm::vec3(back.y, back.z, back.x));
      axis = glm::normalize(axis);
      float angle = random.Range(-maxTurn, maxTurn);
      back = glm::normalize(glm::angleAxis(angle, axis) * back);
    }
    dir = back;
  }
  points.emplace_back(0.0f);
}

glm::vec3 TweenMotion::ShakeOffset(const std::vector<glm::vec3>& points, float t) {
  if (points.size() < 2 || t <= 0 || t >= 1) return glm::vec3(0.0f);
  const float legs = static_cast<float>(points.size() - 1);
  float x = t * legs;
  size_t i = std::min(static_cast<size_t>(x), points.size() - 2);
  float u = x - static_cast<float>(i);
  return points[i] + (points[i + 1] - points[i]) * u;
}

}  // namespace engine
