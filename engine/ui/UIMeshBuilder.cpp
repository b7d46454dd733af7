/*
 * Turns rectangles in an element's local space into indexed triangles: a plain quad, a nine-sliced
 * frame or a partly filled image. Every vertex goes through Corner, which applies the current
 * matrix and colour, so both must be set before a shape is added. Indices count from the vertices
 * already in the shared list, so shapes pile up in one batch until the caller draws and clears it.
 */
#include "engine/ui/UIMeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void UIMeshBuilder::Corner(glm::vec2 local, glm::vec2 uv) {
  const glm::vec4 p = _m * glm::vec4(local, 0, 1);
  _v.push_back({glm::vec2(p), uv, _color});
}

void UIMeshBuilder::Quad(const UIRect& r, glm::vec2 uvMin, glm::vec2 uvMax) {
  // Read before the corners are added: with 8 vertices listed, the triangles are 8 9 10 and 8 10
  // 11. Indices are 16-bit, so the list has to stay within 65536 vertices.
  const auto base = static_cast<uint16_t>(_v.size());
  Corner(r.Min(), uvMin);
  Corner({r.x, r.y + r.height}, {uvMin.x, uvMax.y});
  Corner(r.Max(), uvMax);
  Corner({r.x + r.width, r.y}, {uvMax.x, uvMin.y});
  for (uint16_t k : {0, 1, 2, 0, 2, 3}) _i.push_back(static_cast<uint16_t>(base + k));
}

void UIMeshBuilder::Sliced(const UIRect& r, glm::vec4 border, glm::vec2 textureSize,
                           SlicePart part) {
  textureSize = glm::max(textureSize, glm::vec2(1.0f));
  // Borders that do not fit shrink in proportion, so the corners still meet.
  float sx = border.x + border.z > r.width ? r.width / (border.x + border.z) : 1.0f;
  float sy = border.y + border.w > r.height ? r.height / (border.y + border.w) : 1.0f;
  // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, which leaves the middle column
  // no width.
  const std::array<float, 4> xs = {r.x, r.x + border.x * sx, r.x + r.width - border.z * sx,
                                   r.x + r.width};
  const std::array<float, 4> ys = {r.y, r.y + border.y * sy, r.y + r.height - border.w * sy,
                                   r.y + r.height};
  // Texture cuts use the unshrunk borders, so a squeezed corner still shows its whole piece of the
  // sprite.
  const std::array<float, 4> us = {0, border.x / textureSize.x, 1 - border.z / textureSize.x, 1};
  const std::array<float, 4> vs = {0, border.y / textureSize.y, 1 - border.w / textureSize.y, 1};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const bool centre = i == 1 && j == 1;
      if ((part == SlicePart::Border && centre) || (part == SlicePart::Centre && !centre)) continue;
      Quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j]},
           {us[i + 1], vs[j + 1]});
    }
  }
}

void UIMeshBuilder::Filled(const UIRect& r, FillMethod method, float amount, bool reversed) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  switch (method) {
    case FillMethod::Horizontal: {
      const float w = r.width * amount;
      const float x = reversed ? r.x + r.width - w : r.x;
      // The texture is cut by the same share, so the image is uncovered, not squeezed: 0.25
      // reversed on a width of 100 draws the last 25 units with u from 0.75 to 1.
      const float u0 = reversed ? 1 - amount : 0, u1 = reversed ? 1 : amount;
      Quad({x, r.y, w, r.height}, {u0, 0}, {u1, 1});
      break;
    }
    case FillMethod::Vertical: {
      const float h = r.height * amount;
      const float y = reversed ? r.y + r.height - h : r.y;
      const float v0 = reversed ? 1 - amount : 0, v1 = reversed ? 1 : amount;
      Quad({r.x, y, r.width, h}, {0, v0}, {1, v1});
      break;
    }
    case FillMethod::Radial360:
      Radial(r, amount, reversed);
      break;
  }
}

void UIMeshBuilder::Radial(const UIRect& r, float amount, bool reversed) {
  const glm::vec2 c = r.Center(), half = r.Size() * 0.5f;
  if (half.x <= 0 || half.y <= 0) return;
  // Where a ray from the centre at `a` (radians, counter-clockwise from +x) meets the edge.
  auto edge = [&](float a) {
    glm::vec2 d(std::cos(a), std::sin(a));
    // The nearer of the two sides the ray heads for; a ray parallel to a side never meets it, so
    // that distance is made huge.
    float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                       std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
    return c + d * t;
  };
  auto uv = [&](glm::vec2 p) { return (p - r.Min()) / r.Size(); };
  // From the top, clockwise (angles falling), or counter-clockwise when reversed; the
  // rectangle's corners split the sweep so every wedge meets one straight edge.
  const float dir = reversed ? 1.0f : -1.0f;
  const float start = kPi * 0.5f, sweep = amount * 2 * kPi;
  std::array<float, 6> cuts{};
  size_t n = 0;
  cuts[n++] = 0;
  const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                 std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
  std::array<float, 4> along{};
  for (int k = 0; k < 4; ++k) {
    // Distance of the corner from the start, in the direction of the sweep.
    float d = (cornerAngles[k] - start) * dir;
    // fmod keeps the sign of its input, so two turns are added first: clockwise on a square, the
    // top-left corner comes out at 315 degrees, not -45.
    d = std::fmod(d + 4 * kPi, 2 * kPi);
    along[k] = d;
  }
  std::sort(along.begin(), along.end());
  for (float d : along) {
    // Corners at either end of the sweep would only add empty wedges. Half a square gives cuts at
    // 0, 45, 135 and 180 degrees; the six places hold both ends and all four corners.
    if (d > 1e-5f && d < sweep - 1e-5f) cuts[n++] = d;
  }
  cuts[n++] = sweep;
  const auto centre = static_cast<uint16_t>(_v.size());
  Corner(c, uv(c));
  for (size_t k = 0; k < n; ++k) {
    glm::vec2 p = edge(start + dir * cuts[k]);
    Corner(p, uv(p));
  }
  for (size_t k = 0; k + 1 < n; ++k) {
    _i.push_back(centre);
    _i.push_back(static_cast<uint16_t>(centre + 1 + k));
    _i.push_back(static_cast<uint16_t>(centre + 2 + k));
  }
}

}  // namespace engine
