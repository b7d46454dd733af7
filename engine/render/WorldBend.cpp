/*
 * Repeats on the CPU the bend that the scene shaders apply, from the same global parameters, so
 * that computed positions match the drawn ones.
 */
#include "engine/render/WorldBend.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec3 BentPoint(const ShaderGlobals& g, glm::vec3 p) {
  auto id = ShaderGlobals::PropertyToID;
  static const int kOn = id("BEND_ON"), kWaves = id("HORIZON_WAVES"), kOrigin = id("_CurveOrigin"),
                   kReference = id("_ReferenceDirection"), kScale = id("_Scale"),
                   kCurvature = id("_Curvature"), kMargin = id("_FlatMargin"),
                   kFrequency = id("_HorizonWaveFrequency");
  if (!g.IsKeywordEnabled(kOn)) return p;
  const glm::vec3 d = p - glm::vec3(g.GetGlobalVector(kOrigin));
  const glm::vec4 reference = g.GetGlobalVector(kReference);
  glm::vec2 forward(reference.x, reference.z);
  // A reference direction without horizontal length can't be normalised; +Z takes its place.
  forward = glm::length(forward) > 1e-5f ? glm::normalize(forward) : glm::vec2(0, 1);
  const glm::vec2 right(forward.y, -forward.x), dxz(d.x, d.z);
  const float margin = g.GetGlobalFloat(kMargin);
  const glm::vec4 scale = g.GetGlobalVector(kScale);
  // With a margin of 10, a point 14 units along counts as 4 and one 8 units along as 0, alike on
  // both sides of the origin.
  const float along = std::max(std::abs(glm::dot(dxz, forward)) - margin, 0.0f);
  const float across = std::max(std::abs(glm::dot(dxz, right)) - margin, 0.0f);
  float drop = g.GetGlobalFloat(kCurvature) * (scale.z * along * along + scale.x * across * across);
  if (g.IsKeywordEnabled(kWaves))
    drop *= 1 + 0.3f * std::sin(glm::dot(dxz, right) * g.GetGlobalFloat(kFrequency));
  p.y -= drop;
  return p;
}

}  // namespace engine
