/*
 * Solves casts by reducing them to simpler ones. Rays against spheres, capsule sides and boxes are
 * solved directly; a rounded box becomes its flat faces plus capsules along its edges, and a
 * moving capsule becomes a ray against the target widened by the caster. Partial results pass
 * through Take, which keeps the smallest t. A hit is meaningful only when the cast returns true.
 * The capsule sweeps expect shapes that start apart, so an overlap test has to come first.
 */
#include "engine/physics/ShapeCasts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kEps = 1e-8f;

// Keeps the earlier of two hits.
bool Take(bool got, const ShapeCasts::Hit& h, bool& any, ShapeCasts::Hit& best) {
  if (got && (!any || h.t < best.t)) {
    best = h;
    any = true;
  }
  return got;
}

// Parallelogram base + u*e1 + v*e2, u and v in [0, 1], offset by `off` along its normal.
bool RayParallelogram(const glm::vec3& o, const glm::vec3& d, const glm::vec3& base,
                      const glm::vec3& e1, const glm::vec3& e2, const glm::vec3& n,
                      ShapeCasts::Hit& hit) {
  float denom = glm::dot(n, d);
  if (denom >= -kEps) return false;  // only the side facing the ray
  float t = glm::dot(n, base - o) / denom;
  if (t < 0) return false;
  glm::vec3 p = o + d * t - base;
  // Solve p = u e1 + v e2 in the plane.
  float a = glm::dot(e1, e1), b = glm::dot(e1, e2), c = glm::dot(e2, e2);
  float pe1 = glm::dot(p, e1), pe2 = glm::dot(p, e2);
  float det = a * c - b * b;
  if (std::abs(det) < kEps) return false;
  // Solving the two-by-two system lets the edges meet at a slant, not just at right angles.
  float u = (pe1 * c - pe2 * b) / det;
  float v = (pe2 * a - pe1 * b) / det;
  if (u < 0 || u > 1 || v < 0 || v > 1) return false;
  hit.t = t;
  hit.normal = n;
  return true;
}

// Edge n (0..11) of the box with half extents h: four edges along each axis.
void BoxEdge(const glm::vec3& h, int n, glm::vec3& a, glm::vec3& b) {
  // For n = 5 the edge runs along y (5 / 4 = 1), with z at +h from bit 1 and x at -h from bit 2.
  const int i = n / 4, j = (i + 1) % 3, k = (i + 2) % 3;
  a = glm::vec3(0.0f);
  a[j] = (n & 1) ? h[j] : -h[j];
  a[k] = (n & 2) ? h[k] : -h[k];
  b = a;
  a[i] = -h[i];
  b[i] = h[i];
}

}  // namespace

bool ShapeCasts::RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r,
                           Hit& hit) {
  glm::vec3 oc = o - c;
  float b = glm::dot(oc, d);
  float cc = glm::dot(oc, oc) - r * r;
  if (cc <= 0) return false;  // inside
  float disc = b * b - cc;
  if (disc < 0) return false;
  // The smaller root is the entry point: from 5 away, heading at the centre of a sphere of radius
  // 1, b = -5, cc = 24, disc = 1 and t = 4.
  float t = -b - std::sqrt(disc);
  if (t < 0) return false;
  hit.t = t;
  hit.normal = glm::normalize(o + d * t - c);
  return true;
}

bool ShapeCasts::RayCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a,
                            const glm::vec3& b, float r, Hit& hit) {
  glm::vec3 q = ClosestOnSegment(o, a, b);
  if (glm::dot(o - q, o - q) <= r * r) return false;  // inside
  bool any = false;
  Hit h;
  glm::vec3 ba = b - a, oa = o - a;
  float baba = glm::dot(ba, ba);
  if (baba > kEps) {
    float bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
    float A = baba - bard * bard;
    // A falls to zero as the ray turns parallel to the axis; it then cannot enter through the
    // side, and the end spheres decide.
    if (A > kEps) {
      float B = baba * glm::dot(d, oa) - baoa * bard;
      float C = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
      float disc = B * B - A * C;
      if (disc >= 0) {
        // With a = (0, 0, 0), b = (0, 2, 0), r = 0.5 and a ray from (-3, 1, 0) along +x, A = 4, B
        // = -12, C = 35 and t = (12 - 2) / 4 = 2.5.
        float t = (-B - std::sqrt(disc)) / A;
        float y = baoa + t * bard;
        // y / baba is the fraction along the segment, so contacts beyond either end are left to
        // the spheres.
        if (t >= 0 && y > 0 && y < baba) {
          h.t = t;
          glm::vec3 p = o + d * t;
          h.normal = glm::normalize(p - (a + ba * (y / baba)));
          Take(true, h, any, hit);
        }
      }
    }
  }
  Take(RaySphere(o, d, a, r, h), h, any, hit);
  if (baba > kEps) Take(RaySphere(o, d, b, r, h), h, any, hit);
  return any;
}

bool ShapeCasts::RayBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& h, Hit& hit) {
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < kEps) {
      // A ray parallel to these two planes never crosses them, so it must already run between
      // them.
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    // The last pair of planes entered holds the face that is hit. Moving along +x the ray enters
    // at -h, so the normal is -1 on x.
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0 || tmin < 0) return false;  // inside, or behind
  hit.t = tmin;
  hit.normal = glm::vec3(0.0f);
  hit.normal[axis] = sign;
  return true;
}

bool ShapeCasts::RayRoundedBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& h, float r,
                               Hit& hit) {
  const glm::vec3 grown = h + glm::vec3(r);
  const bool inGrown = glm::all(glm::lessThanEqual(glm::abs(o), grown));
  if (!inGrown) {
    if (!RayBox(o, d, grown, hit)) return false;
    glm::vec3 p = o + d * hit.t;
    int outside = 0;
    for (int i = 0; i < 3; ++i) {
      // Looks for a contact beyond the core box on another axis: with h = 1 and r = 0.5, a hit at
      // (-1.5, 1.2, 0) is near an edge, as 1.2 is over 1.
      if (std::abs(p[i]) > h[i] + 1e-6f && hit.normal[i] == 0) ++outside;
    }
    if (outside == 0 || r <= 0) return outside == 0;  // a flat face
  } else if (r <= 0) {
    return false;
  }
  // Near an edge or corner (or starting in a corner's gap, where only the rounded parts
  // can be reached): the rounded parts are the capsules along the twelve edges.
  bool any = false;
  // The hit may still hold the grown box's contact, but with any false the first capsule hit
  // replaces it, even at a larger t.
  Hit e;
  for (int n = 0; n < 12; ++n) {
    glm::vec3 a, b;
    BoxEdge(h, n, a, b);
    Take(RayCapsule(o, d, a, b, r, e), e, any, hit);
  }
  return any;
}

bool ShapeCasts::SweepCapsuleCapsule(const glm::vec3& p1, const glm::vec3& p2, float rA,
                                     const glm::vec3& d, const glm::vec3& q1, const glm::vec3& q2,
                                     float rB, Hit& hit) {
  // The caster's motion against the difference of the two segments (a parallelogram)
  // grown by both radii: a ray from the origin.
  const glm::vec3 o(0.0f);
  const float R = rA + rB;
  // Points of the parallelogram are a target point minus a caster point, so the ray reaches one
  // when the caster has moved just far enough for the two to meet.
  glm::vec3 base = q1 - p1, e1 = q2 - q1, e2 = p1 - p2;
  bool any = false;
  Hit h;
  Take(RayCapsule(o, d, base, base + e2, R, h), h, any, hit);
  Take(RayCapsule(o, d, base + e1, base + e1 + e2, R, h), h, any, hit);
  Take(RayCapsule(o, d, base, base + e1, R, h), h, any, hit);
  Take(RayCapsule(o, d, base + e2, base + e1 + e2, R, h), h, any, hit);
  glm::vec3 n = glm::cross(e1, e2);
  float len = glm::length(n);
  // Parallel or zero-length segments span no area, and the four capsules above cover them alone.
  if (len > 1e-6f) {
    n /= len;
    Take(RayParallelogram(o, d, base + n * R, e1, e2, n, h), h, any, hit);
    Take(RayParallelogram(o, d, base - n * R, e1, e2, -n, h), h, any, hit);
  }
  return any;
}

bool ShapeCasts::SweepCapsuleBox(const glm::vec3& p1, const glm::vec3& p2, float r,
                                 const glm::vec3& d, const glm::vec3& h, Hit& hit) {
  // First contact is an end of the segment on the rounded box, or the segment's inside
  // touching a rounded edge (a face touched mid-segment is touched at an edge too).
  bool any = false;
  Hit e;
  Take(RayRoundedBox(p1, d, h, r, e), e, any, hit);
  Take(RayRoundedBox(p2, d, h, r, e), e, any, hit);
  for (int n = 0; n < 12; ++n) {
    glm::vec3 a, b;
    BoxEdge(h, n, a, b);
    Take(SweepCapsuleCapsule(p1, p2, r, d, a, b, 0.0f, e), e, any, hit);
  }
  return any;
}

glm::vec3 ShapeCasts::ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 ab = b - a;
  float l = glm::dot(ab, ab);
  // Avoids dividing by a near-zero squared length; both ends are practically one point.
  if (l < kEps) return a;
  float t = std::clamp(glm::dot(p - a, ab) / l, 0.0f, 1.0f);
  return a + ab * t;
}

void ShapeCasts::ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& p2,
                                       const glm::vec3& q1, const glm::vec3& q2, glm::vec3& onP,
                                       glm::vec3& onQ) {
  glm::vec3 d1 = p2 - p1, d2 = q2 - q1, r = p1 - q1;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  if (a < kEps && e < kEps) {
    onP = p1;
    onQ = q1;
    return;
  }
  if (a < kEps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = glm::dot(d1, r);
    if (e < kEps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments have no single closest pair, so s starts at 0 and t is fitted to it.
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // Clamping t moves the point on Q to an end, so the best s for that end must be worked out
      // again.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  onP = p1 + d1 * s;
  onQ = q1 + d2 * t;
}

glm::vec3 ShapeCasts::ClosestOnBox(const glm::vec3& p, const glm::vec3& h) {
  return glm::clamp(p, -h, h);
}

bool ShapeCasts::SegmentOverlapsRoundedBox(const glm::vec3& p1, const glm::vec3& p2,
                                           const glm::vec3& h, float r) {
  glm::vec3 c = ClosestOnBox(p1, h);
  // A start already inside has to be caught here, because the cast below looks only for an entry
  // from outside.
  if (glm::dot(p1 - c, p1 - c) <= r * r) return true;
  glm::vec3 seg = p2 - p1;
  float len = glm::length(seg);
  if (len < 1e-6f) return false;
  Hit hit;
  // The segment overlaps if a ray from p1 enters the shape no farther away than p2.
  return RayRoundedBox(p1, seg / len, h, r, hit) && hit.t <= len;
}

}  // namespace engine
