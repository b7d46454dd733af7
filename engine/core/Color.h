/*
 * Holds a plain float colour value that converts to and from glm's vec4 component for component,
 * with no clamping or colour-space change on the way.
 */
#pragma once
#include <glm/vec4.hpp>

namespace engine {

// Linear RGBA, each channel 0..1 (HDR values above 1 are allowed).
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
  // Blends alpha like the other channels and doesn't clamp t: from 0.2 to 0.6, t = 0.5 gives 0.4
  // and t = 2 gives 1.0.
  static Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
