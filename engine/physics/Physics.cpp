/*
 * Keeps the list of enabled colliders and answers ray and capsule casts against it. A query
 * normalises its direction, walks the list, gets an up-to-date world shape from Candidate,
 * discards it by a cheap bounds test or runs the ShapeCasts test that fits its kind. The best
 * distance so far shortens the range for the colliders that follow. Add and Remove keep a
 * collider's stored index equal to its slot in the list, so removal needs no search.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Object.h"
#include "engine/physics/ShapeCasts.h"

namespace engine {

namespace {

// Entry distance of a ray into an axis-aligned box, or false. Plain scalar code: this
// runs for every collider of every query.
inline bool RayBounds(const glm::vec3& o, const glm::vec3& invD, const glm::vec3& lo,
                      const glm::vec3& hi, float maxT, float& tEnter) {
  // Starting at 0 makes an origin inside the box enter at once, and gives a box behind the ray an
  // exit below 0, hence a miss.
  float enter = 0, exit = maxT;
  for (int i = 0; i < 3; ++i) {
    float t1 = (lo[i] - o[i]) * invD[i], t2 = (hi[i] - o[i]) * invD[i];
    float a = t1 < t2 ? t1 : t2, b = t1 < t2 ? t2 : t1;
    enter = a > enter ? a : enter;
    exit = b < exit ? b : exit;
  }
  tEnter = enter;
  return enter <= exit;
}

glm::vec3 SafeInverse(const glm::vec3& d) {
  constexpr float big = std::numeric_limits<float>::max();
  glm::vec3 inv;
  // The largest finite value is used instead of infinity, because an origin exactly on a box plane
  // would give 0 times infinity, which is NaN.
  for (int i = 0; i < 3; ++i) inv[i] = std::abs(d[i]) > 1e-12f ? 1.0f / d[i] : big;
  return inv;
}

}  // namespace

void Physics::Add(Collider& c) {
  if (c._physicsIndex >= 0) return;
  c._physicsIndex = static_cast<int>(_entries.size());
  // A version one behind the collider's own forces Candidate to build the shape on first use.
  Entry e{&c, glm::mat4(0.0f), c._version - 1, {}};
  _entries.push_back(e);
}

void Physics::Remove(Collider& c) {
  if (c._physicsIndex < 0) return;
  size_t i = static_cast<size_t>(c._physicsIndex);
  if (i + 1 != _entries.size()) {
    // The last entry fills the gap, so removal changes the list order and the moved collider must
    // learn its new index.
    _entries[i] = _entries.back();
    _entries[i].collider->_physicsIndex = static_cast<int>(i);
  }
  _entries.pop_back();
  c._physicsIndex = -1;
}

const WorldShape* Physics::Candidate(Entry& e, int layerMask) {
  Object& obj = e.collider->GetObject();
  if (!LayerMask::Contains(layerMask, obj.Layer())) return nullptr;
  const glm::mat4& m = obj.GetTransform().LocalToWorldMatrix();
  // The version catches changes to the collider's own fields, the matrix a move, turn or rescale
  // of its object.
  if (e.version != e.collider->_version || std::memcmp(&m, &e.matrix, sizeof(glm::mat4)) != 0) {
    e.matrix = m;
    e.version = e.collider->_version;
    e.collider->GetWorldShape(e.shape);
  }
  return &e.shape;
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, int layerMask) {
  float len = glm::length(direction);
  // Written as negated tests so that NaN is rejected along with zero length and negative distance.
  if (!(len > 0) || !(maxDistance >= 0)) return std::nullopt;
  const glm::vec3 d = direction / len;
  const glm::vec3 invD = SafeInverse(d);
  std::optional<RaycastHit> best;
  float bestT = maxDistance;
  for (Entry& e : _entries) {
    const WorldShape* s = Candidate(e, layerMask);
    float enter;
    if (!s || !RayBounds(origin, invD, s->boundsMin, s->boundsMax, bestT, enter)) continue;
    ShapeCasts::Hit h;
    bool got = false;
    switch (s->kind) {
      case WorldShape::Kind::Box: {
        // For a rotation the transpose is the inverse and keeps lengths, so h.t holds in world
        // space as it is; only the normal is turned back.
        glm::mat3 toLocal = glm::transpose(s->axes);
        got = ShapeCasts::RayBox(toLocal * (origin - s->center), toLocal * d, s->halfExtents, h);
        h.normal = s->axes * h.normal;
        break;
      }
      case WorldShape::Kind::Sphere:
        got = ShapeCasts::RaySphere(origin, d, s->center, s->radius, h);
        break;
      case WorldShape::Kind::Capsule:
        got = ShapeCasts::RayCapsule(origin, d, s->a, s->b, s->radius, h);
        break;
    }
    if (got && h.t <= bestT) {
      bestT = h.t;
      best = RaycastHit{e.collider, origin + d * h.t, h.t, h.normal};
    }
  }
  return best;
}

std::optional<RaycastHit> Physics::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2,
                                               float radius, const glm::vec3& direction,
                                               float maxDistance, int layerMask) {
  float len = glm::length(direction);
  if (!(len > 0) || !(maxDistance >= 0) || !(radius >= 0)) return std::nullopt;
  const glm::vec3 d = direction / len;
  const glm::vec3 invD = SafeInverse(d);
  // Bounds test: the capsule's middle travels against each collider's bounds grown by the
  // capsule's own half size.
  const glm::vec3 mid = (point1 + point2) * 0.5f;
  // Sphere centres one unit apart along y with radius 0.5 give (0.5, 1, 0.5).
  const glm::vec3 grow = glm::abs(point2 - point1) * 0.5f + glm::vec3(radius);
  std::optional<RaycastHit> best;
  float bestT = maxDistance;
  for (Entry& e : _entries) {
    const WorldShape* s = Candidate(e, layerMask);
    float enter;
    if (!s || !RayBounds(mid, invD, s->boundsMin - grow, s->boundsMax + grow, bestT, enter)) {
      continue;
    }
    if (best && enter >= bestT) continue;
    ShapeCasts::Hit h;
    bool got = false;
    glm::vec3 point;
    if (s->kind == WorldShape::Kind::Box) {
      glm::mat3 toLocal = glm::transpose(s->axes);
      glm::vec3 p1 = toLocal * (point1 - s->center), p2 = toLocal * (point2 - s->center);
      glm::vec3 ld = toLocal * d;
      if (ShapeCasts::SegmentOverlapsRoundedBox(p1, p2, s->halfExtents, radius)) {
        // Nothing can be nearer than 0, so the search ends at the first overlapping collider
        // reached, with the capsule's middle as the point.
        best = RaycastHit{e.collider, mid, 0.0f, -d};
        bestT = 0;
        break;
      }
      got = ShapeCasts::SweepCapsuleBox(p1, p2, radius, ld, s->halfExtents, h);
      if (got) {
        // The caster's point deepest against the contact normal touches the box.
        glm::vec3 a1 = p1 + ld * h.t, a2 = p2 + ld * h.t;
        // If a2 lies farther out along the normal, a1 is the touching end, and the reverse. Near
        // zero the segment lies flat against the surface, and its point nearest the box centre is
        // taken.
        float along = glm::dot(a2 - a1, h.normal);
        glm::vec3 onA = std::abs(along) < 1e-5f
                            ? ShapeCasts::ClosestOnSegment(glm::vec3(0.0f), a1, a2)
                        : along > 0 ? a1
                                    : a2;
        // Needs the normal still in the box's frame, so it comes before the line that turns it to
        // world space.
        point = s->center + s->axes * (onA - h.normal * radius);
        h.normal = s->axes * h.normal;
      }
    } else {
      glm::vec3 onP, onQ;
      ShapeCasts::ClosestSegmentSegment(point1, point2, s->a, s->b, onP, onQ);
      float reach = radius + s->radius;
      if (glm::dot(onP - onQ, onP - onQ) <= reach * reach) {
        best = RaycastHit{e.collider, mid, 0.0f, -d};
        bestT = 0;
        break;
      }
      got = ShapeCasts::SweepCapsuleCapsule(point1, point2, radius, d, s->a, s->b, s->radius, h);
      if (got) {
        // The pair found above belongs to the start position, so the closest points are found
        // again where the capsule stops.
        ShapeCasts::ClosestSegmentSegment(point1 + d * h.t, point2 + d * h.t, s->a, s->b, onP, onQ);
        point = onQ + h.normal * s->radius;
      }
    }
    if (got && h.t <= bestT) {
      bestT = h.t;
      best = RaycastHit{e.collider, point, h.t, h.normal};
    }
  }
  return best;
}

}  // namespace engine
