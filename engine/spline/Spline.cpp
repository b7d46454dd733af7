/*
 * Evaluates a Catmull-Rom curve in local space and carries the results into world space. Edits
 * raise _version; Refresh compares it and the object's matrix with what the arc-length table was
 * built from, and on a change rebuilds the table and raises _revision. The distance conversions
 * read that table, and SampledPose keeps a second table tied to _revision. These caches are
 * mutable, so even const queries can write shared state.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Spline)

void SplineNode::Visit(Fields& f) {
  f("_pointIndex", _pointIndex);
  f("_node", _node);
}

void Spline::Visit(Fields& f) {
  f("_points", _points);
  f("_closed", _closed);
  f("_nodes", _nodes);
  // Reading writes the fields directly, past the setters, so the change has to be counted here.
  if (f.IsReading()) ++_version;
}

glm::vec3 Spline::GetPoint(int index) const {
  return index >= 0 && index < PointCount() ? _points[index] : glm::vec3(0.0f);
}

void Spline::SetPoints(std::vector<glm::vec3> points) {
  _points = std::move(points);
  ++_version;
}

void Spline::SetPoint(int index, const glm::vec3& p) {
  if (index < 0 || index >= PointCount()) return;
  _points[index] = p;
  ++_version;
}

void Spline::SetClosed(bool closed) {
  _closed = closed;
  ++_version;
}

// A closed track has one more segment, from the last point back to the first: four points give 3
// segments open and 4 closed.
int Spline::SegmentCount() const {
  int n = PointCount();
  if (n < 2) return 0;
  return _closed ? n : n - 1;
}

// Needs at least two points, which callers ensure by checking SegmentCount first. The double
// modulo handles negative indices: with n = 4, index -1 gives -1, then 3. On an open track the
// neighbour missing at an end is the inner point mirrored through the end point.
glm::vec3 Spline::ControlPoint(int i) const {
  int n = PointCount();
  if (_closed) return _points[((i % n) + n) % n];
  if (i < 0) return 2.0f * _points[0] - _points[1];
  if (i >= n) return 2.0f * _points[n - 1] - _points[n - 2];
  return _points[i];
}

// Segment s runs from control point s at t = 0 to s + 1 at t = 1; the outer two points only shape
// the tangents.
glm::vec3 Spline::LocalPosition(int s, float t) const {
  glm::vec3 p0 = ControlPoint(s - 1), p1 = ControlPoint(s), p2 = ControlPoint(s + 1),
            p3 = ControlPoint(s + 2);
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// The derivative is by the segment's own t, not by percent. Evaluate uses its direction alone, so
// the scale doesn't matter.
glm::vec3 Spline::LocalDerivative(int s, float t) const {
  glm::vec3 p0 = ControlPoint(s - 1), p1 = ControlPoint(s), p2 = ControlPoint(s + 1),
            p3 = ControlPoint(s + 2);
  return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                 3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t);
}

// On a closed track 1.25 becomes 0.25 and -0.25 becomes 0.75. Positive whole values give 1 instead
// of 0, so that asking for the end doesn't jump to the start.
double Spline::ClampPercent(double percent) const {
  if (_closed) {
    double w = percent - std::floor(percent);
    return (w == 0 && percent > 0) ? 1.0 : w;
  }
  return std::clamp(percent, 0.0, 1.0);
}

// Needs at least one segment. With 4 segments, 0.6 gives x = 2.4, so segment 2 at t = 0.4; percent
// 1 gives x = 4, which the min turns into segment 3 at t = 1.
void Spline::Locate(double percent, int& segment, float& t) const {
  int segs = SegmentCount();
  double x = ClampPercent(percent) * segs;
  segment = std::min(static_cast<int>(x), segs - 1);
  t = static_cast<float>(x - segment);
}

void Spline::Refresh() const {
  const Transform& tr = GetTransform();
  const uint32_t worldVersion = tr.WorldVersion();
  if (_tableVersion == _version && worldVersion == _tableWorldVersion) return;
  _tableWorldVersion = worldVersion;
  const glm::mat4& m = tr.LocalToWorldMatrix();
  // The transform's version can move on while the matrix ends up the same. Then the table and
  // _revision stay, sparing dependent meshes a rebuild.
  if (_tableVersion == _version && std::memcmp(&m, &_tableMatrix, sizeof m) == 0) return;
  _tableVersion = _version;
  _tableMatrix = m;
  ++_revision;
  int segs = SegmentCount();
  // One entry per step plus the leading zero: 2 segments give 97 entries. Without segments a
  // single zero remains, which the conversions below treat as no length.
  _table.assign(static_cast<size_t>(segs * kSamplesPerSegment + 1), 0.0f);
  if (segs == 0) return;
  glm::vec3 prev = glm::vec3(m * glm::vec4(LocalPosition(0, 0), 1));
  float total = 0;
  for (int s = 0; s < segs; ++s) {
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      glm::vec3 p =
          glm::vec3(m * glm::vec4(LocalPosition(s, static_cast<float>(k) / kSamplesPerSegment), 1));
      // Measured between points already in world space, so the object's scale counts towards the
      // length.
      total += glm::length(p - prev);
      prev = p;
      _table[static_cast<size_t>(s * kSamplesPerSegment + k)] = total;
    }
  }
}

int Spline::Revision() const {
  Refresh();
  return _revision;
}

float Spline::Length() const {
  Refresh();
  return _table.empty() ? 0.0f : _table.back();
}

// Either order of percents gives the same result. On a closed track the stretch doesn't cross the
// start: 0.9 to 0.1 measures the long way between them.
float Spline::Length(double fromPercent, double toPercent) const {
  return std::abs(PercentToDistance(toPercent) - PercentToDistance(fromPercent));
}

float Spline::PercentToDistance(double percent) const {
  Refresh();
  if (_table.size() < 2) return 0;
  double x = ClampPercent(percent) * static_cast<double>(_table.size() - 1);
  // Stopping at size - 2 leaves a following entry to blend with; percent 1 then reads the last
  // pair with f = 1.
  size_t i = std::min(static_cast<size_t>(x), _table.size() - 2);
  float f = static_cast<float>(x - static_cast<double>(i));
  return _table[i] + (_table[i + 1] - _table[i]) * f;
}

double Spline::DistanceToPercent(float distance) const {
  Refresh();
  if (_table.size() < 2) return 0;
  float length = _table.back();
  if (length <= 0) return 0;
  // With length 10, distance 12 becomes 2 and -3 becomes 7. A distance of exactly the length isn't
  // wrapped, so it still maps to percent 1.
  if (_closed && (distance < 0 || distance > length)) {
    distance = std::fmod(distance, length);
    if (distance < 0) distance += length;
  } else {
    distance = std::clamp(distance, 0.0f, length);
  }
  // The running totals never decrease, so a binary search works. Distance 0 finds entry 0, which
  // the clamp raises to 1 so that lo stays valid.
  auto it = std::lower_bound(_table.begin(), _table.end(), distance);
  size_t hi = std::clamp<size_t>(static_cast<size_t>(it - _table.begin()), 1, _table.size() - 1);
  size_t lo = hi - 1;
  float span = _table[hi] - _table[lo];
  // The span is zero where neighbouring samples coincide; the lower sample is then used instead of
  // dividing by zero.
  double f = span > 0 ? (distance - _table[lo]) / span : 0.0;
  return (static_cast<double>(lo) + f) / static_cast<double>(_table.size() - 1);
}

double Spline::PointPercent(int index) const {
  int segs = SegmentCount();
  if (segs == 0 || index < 0 || index >= PointCount()) return 0;
  return static_cast<double>(index) / segs;
}

SplineSample Spline::Evaluate(double percent) const {
  SplineSample out;
  out.percent = ClampPercent(percent);
  const Transform& tr = GetTransform();
  if (PointCount() == 0) {
    out.position = tr.Position();
    return out;
  }
  if (SegmentCount() == 0) {
    out.position = tr.TransformPoint(_points[0]);
    return out;
  }
  int s;
  float t;
  Locate(percent, s, t);
  const glm::mat4& m = tr.LocalToWorldMatrix();
  out.position = glm::vec3(m * glm::vec4(LocalPosition(s, t), 1));
  glm::vec3 d = glm::mat3(m) * LocalDerivative(s, t);
  // Coinciding control points can make the derivative vanish; the chord of the segment then gives
  // the direction, and +Z if that is zero too.
  if (glm::length(d) < 1e-8f) d = glm::mat3(m) * (ControlPoint(s + 1) - ControlPoint(s));
  out.tangent = glm::length(d) > 1e-8f ? glm::normalize(d) : glm::vec3(0, 0, 1);
  // Up follows the object's up, kept square to the tangent.
  glm::vec3 up = tr.Up();
  glm::vec3 side = glm::cross(up, out.tangent);
  // A tangent parallel to the object's up leaves no sideways direction, so its forward axis stands
  // in.
  if (glm::length(side) < 1e-5f) side = glm::cross(tr.Forward(), out.tangent);
  side = glm::normalize(side);
  out.up = glm::cross(out.tangent, side);
  // The columns are the images of local X, Y and Z, so the rotation turns +Z onto the tangent and
  // +Y onto the up vector.
  out.rotation = glm::quat_cast(glm::mat3(side, out.up, out.tangent));
  return out;
}

Spline::Pose Spline::SampledPose(double percent) const {
  Refresh();
  if (_posesRevision != _revision) {
    _posesRevision = _revision;
    const int segs = SegmentCount();
    // A track without segments still gets one pose, which is what the size check after the rebuild
    // returns.
    const size_t n = segs == 0 ? 1 : static_cast<size_t>(segs * kPoseSamplesPerSegment + 1);
    _poses.resize(n);
    for (size_t i = 0; i < n; ++i) {
      // The last sample is exactly the end, not the rounding of i / (n - 1).
      SplineSample sample =
          Evaluate(i + 1 == n ? 1.0 : static_cast<double>(i) / static_cast<double>(n - 1));
      _poses[i] = {sample.position, sample.rotation};
    }
  }
  if (_poses.size() < 2) return _poses[0];
  const double x = ClampPercent(percent) * static_cast<double>(_poses.size() - 1);
  const size_t i = std::min(static_cast<size_t>(x), _poses.size() - 2);
  const float f = static_cast<float>(x - static_cast<double>(i));
  const Pose& a = _poses[i];
  const Pose& b = _poses[i + 1];
  if (f <= 0) return a;
  if (f >= 1) return b;
  // Neighbouring samples are close, so a normalised blend is as good as a slerp.
  const glm::quat to = glm::dot(a.rotation, b.rotation) < 0 ? -b.rotation : b.rotation;
  // A quaternion and its negative are the same rotation; taking the sign nearer to a keeps the
  // blend from turning the long way round.
  return {a.position * (1 - f) + b.position * f, glm::normalize(a.rotation * (1 - f) + to * f)};
}

Object* Spline::GetNode(int index) const {
  for (const SplineNode& n : _nodes) {
    if (n._pointIndex == index) return n._node.Get();
  }
  return nullptr;
}

// Replaces the first entry for the index or appends one, which keeps GetNode's first match the
// current one.
void Spline::SetNode(int index, Object* node) {
  for (SplineNode& n : _nodes) {
    if (n._pointIndex == index) {
      n._node = node;
      return;
    }
  }
  _nodes.push_back(SplineNode{index, node});
}

}  // namespace engine
