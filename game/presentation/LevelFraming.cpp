/*
 * Turns a level into a cloud of world-space points and finds where a camera of fixed rotation must
 * stand to show them inside a screen window. PlayfieldCorners gathers the points from renderers
 * and labels. Both fits rotate them into the camera's axes, convert the window to device
 * coordinates and ask Offsets which sideways positions work. The perspective fit searches for a
 * distance, while the orthographic fit computes a size directly. An empty result means no fit, and
 * the caller keeps its old pose.
 */
#include "game/presentation/LevelFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

void AddBox(const glm::mat4& toWorld, glm::vec3 lo, glm::vec3 hi, std::vector<glm::vec3>& out) {
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick the low or high side per axis: i = 5 is binary 101, so high x, low
    // y, high z.
    const glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    out.push_back(glm::vec3(toWorld * glm::vec4(corner, 1.0f)));
  }
}

// A label's box from its size alone: the counter's text changes while playing, so room
// for three glyphs is kept whatever it shows now.
void AddLabel(const engine::TextLabel3D& label, std::vector<glm::vec3>& out) {
  const float h = label.Size();
  // With size 2 and the text "12", three glyphs are still counted: 2 * 0.65 * 3 = 3.9 wide, from
  // -1.95 to 1.95 when centred.
  const float w = h * 0.65f * static_cast<float>(std::max<size_t>(3, label.Text().size()));
  float left = -w / 2;
  if (label.GetAlignment() == engine::TextLabel3D::Alignment::Left) left = 0;
  if (label.GetAlignment() == engine::TextLabel3D::Alignment::Right) left = -w;
  AddBox(label.GetTransform().LocalToWorldMatrix(), {left, -0.6f * h, 0}, {left + w, 0.6f * h, 0},
         out);
}

// Normalised device coordinates of the window, -1..1 across the screen.
struct NdcWindow {
  float l, r, b, t;
};
// A left edge of 54 on a 1080-wide screen becomes 2 * 54 / 1080 - 1 = -0.9.
NdcWindow ToNdc(glm::vec2 screen, const ScreenWindow& w) {
  return {2 * w.Left / screen.x - 1, 2 * w.Right / screen.x - 1, 2 * w.Bottom / screen.y - 1,
          2 * w.Top / screen.y - 1};
}

// The range of sideways offsets that keeps every point between the window's sides when
// the points stand at the given depths (depth 1 with an orthographic camera); empty when
// lo > hi. `k` turns a depth into the half-extent of the view there.
struct Interval {
  float lo, hi;
};
Interval Offsets(std::span<const glm::vec3> view, int axis, float lowSide, float highSide, float k,
                 float depthShift, bool perspective) {
  Interval i{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  for (const glm::vec3& v : view) {
    const float extent = k * (perspective ? v.z + depthShift : 1.0f);
    // A camera at offset c sees the point at v - c, which must lie between lowSide * extent and
    // highSide * extent; solved for c, that gives these two bounds. Points at -1 and 3 with extent
    // 5 and sides of -0.8 and 0.8 allow c from -1 to 3.
    i.lo = std::max(i.lo, v[axis] - highSide * extent);
    i.hi = std::min(i.hi, v[axis] - lowSide * extent);
  }
  return i;
}

// Only the rotation is undone. The camera's position is the unknown, so the origin stays the
// world's.
std::vector<glm::vec3> ToView(std::span<const glm::vec3> points, const glm::quat& rotation) {
  const glm::quat inverse = glm::inverse(glm::normalize(rotation));
  std::vector<glm::vec3> view;
  view.reserve(points.size());
  for (const glm::vec3& p : points) view.push_back(inverse * p);
  return view;
}

bool Usable(std::span<const glm::vec3> points, glm::vec2 screen, const ScreenWindow& w) {
  return !points.empty() && screen.x > 0 && screen.y > 0 && w.Right > w.Left && w.Top > w.Bottom;
}

}  // namespace

// Appends without clearing, so the caller empties the list between renderers. Each vertex is its
// base position plus the weighted blend-shape deltas, and the smaller of the two counts limits the
// loop when weights and shapes differ in number.
void DrawnVertices(const engine::Renderer& renderer, std::vector<glm::vec3>& out) {
  if (!renderer.SharedMesh()) return;
  const engine::MeshData& data = renderer.SharedMesh()->Data();
  const std::span<const float> weights = renderer.DrawWeights();
  const glm::mat4& toWorld = renderer.GetTransform().LocalToWorldMatrix();
  for (size_t i = 0; i < data.vertices.size(); ++i) {
    glm::vec3 p = data.vertices[i].position;
    for (size_t k = 0; k < weights.size() && k < data.blendShapes.size(); ++k) {
      const auto& deltas = data.blendShapes[k].deltaPositions;
      if (i < deltas.size()) p += weights[k] * deltas[i];
    }
    out.push_back(glm::vec3(toWorld * glm::vec4(p, 1.0f)));
  }
}

std::vector<glm::vec3> PlayfieldCorners(const engine::Object& levelRoot) {
  std::vector<glm::vec3> out;
  std::vector<glm::vec3> vertices;
  auto& root = const_cast<engine::Object&>(levelRoot);
  for (engine::Renderer* r : root.GetComponentsInChildren<engine::Renderer>()) {
    if (!r->IsActiveAndEnabled()) continue;
    vertices.clear();
    DrawnVertices(*r, vertices);
    if (vertices.empty()) continue;
    glm::vec3 lo = vertices[0], hi = vertices[0];
    for (const glm::vec3& v : vertices) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    // The vertices are already in world space, hence the identity matrix. Eight corners stand in
    // for the whole mesh, which keeps the repeated fitting tests short.
    AddBox(glm::mat4(1.0f), lo, hi, out);
  }
  for (engine::TextLabel3D* label : root.GetComponentsInChildren<engine::TextLabel3D>()) {
    if (label->IsActiveAndEnabled()) AddLabel(*label, out);
  }
  return out;
}

std::optional<glm::vec3> FitPerspective(std::span<const glm::vec3> points,
                                        const glm::quat& rotation, float fovDegrees,
                                        glm::vec2 screen, const ScreenWindow& window) {
  if (!Usable(points, screen, window) || fovDegrees <= 0 || fovDegrees >= 180) return std::nullopt;
  const std::vector<glm::vec3> view = ToView(points, rotation);
  const NdcWindow n = ToNdc(screen, window);
  const float ky = std::tan(glm::radians(fovDegrees) / 2);
  // For 60 degrees on a 1080 x 1920 screen, ky is about 0.577 and kx about 0.325.
  const float kx = ky * screen.x / screen.y;
  // The camera stands `d` behind the view-space origin; the window's gap on each axis only
  // widens as it steps back, so the nearest fitting distance is found by halving.
  const auto fits = [&](float d, Interval& x, Interval& y) {
    x = Offsets(view, 0, n.l, n.r, kx, d, true);
    y = Offsets(view, 1, n.b, n.t, ky, d, true);
    return x.lo <= x.hi && y.lo <= y.hi;
  };
  float nearest = std::numeric_limits<float>::max();
  for (const glm::vec3& v : view) nearest = std::min(nearest, v.z);
  // With the nearest point at z = -4 the search starts at 4.05, which leaves that point 0.05 in
  // front of the camera.
  float lo = 0.05f - nearest;  // every point at least a little in front
  Interval x{}, y{};
  float hi = lo;
  // Tries distances of 1, 3, 7 and so on beyond the start, keeping lo at the last one that failed.
  // If the start already fits, lo equals hi and the halving below is skipped.
  for (float step = 1; !fits(hi, x, y); step *= 2) {
    if (step > 1e6f) return std::nullopt;
    lo = hi;
    hi += step;
  }
  for (int i = 0; i < 48 && hi - lo > 1e-5f; ++i) {
    const float mid = (lo + hi) / 2;
    Interval mx{}, my{};
    if (fits(mid, mx, my)) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  // The halving wrote its ranges to mx and my, so x and y are worked out again for the final hi,
  // which is a distance known to fit.
  fits(hi, x, y);
  // The middle of each allowed range centres the points in the window; -hi puts the camera behind
  // the origin along its view axis.
  const glm::vec3 cameraInView((x.lo + x.hi) / 2, (y.lo + y.hi) / 2, -hi);
  return glm::normalize(rotation) * cameraInView;
}

std::optional<OrthographicFit> FitOrthographic(std::span<const glm::vec3> points,
                                               const glm::quat& rotation, const glm::vec3& position,
                                               glm::vec2 screen, const ScreenWindow& window) {
  if (!Usable(points, screen, window)) return std::nullopt;
  const std::vector<glm::vec3> view = ToView(points, rotation);
  const NdcWindow n = ToNdc(screen, window);
  const float aspect = screen.x / screen.y;
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const glm::vec3& v : view) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // Size is half the view's height. A board 8 high in a window from -0.8 to 0.8 needs 8 / 1.6 = 5.
  // The larger need of the two axes wins, and the small floor keeps the size above zero for a
  // single point.
  const float size =
      std::max({(hi.x - lo.x) / ((n.r - n.l) * aspect), (hi.y - lo.y) / (n.t - n.b), 1e-4f});
  const Interval x = Offsets(view, 0, n.l, n.r, size * aspect, 0, false);
  const Interval y = Offsets(view, 1, n.b, n.t, size, 0, false);
  // Distance does not change what an orthographic camera frames, so the given position's depth is
  // kept.
  const float depth = (glm::inverse(glm::normalize(rotation)) * position).z;
  return OrthographicFit{
      glm::normalize(rotation) * glm::vec3((x.lo + x.hi) / 2, (y.lo + y.hi) / 2, depth), size};
}

// With no corners this returns the largest float, which PlayfieldWindow cuts to the screen height;
// BandTopEdge mirrors it and is cut to 0.
float BandBottomEdge(const engine::RectTransform& band) {
  float edge = std::numeric_limits<float>::max();
  for (const glm::vec3& c : band.WorldCorners()) edge = std::min(edge, c.y);
  return edge;
}

float BandTopEdge(const engine::RectTransform& band) {
  float edge = -std::numeric_limits<float>::max();
  for (const glm::vec3& c : band.WorldCorners()) edge = std::max(edge, c.y);
  return edge;
}

}  // namespace game
