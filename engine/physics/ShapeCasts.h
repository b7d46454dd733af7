#pragma once
#include <glm/glm.hpp>

namespace engine {

// Exact casts between the three collider shapes. Each cast takes a unit direction and
// reports the first contact at t >= 0; a cast whose start is already inside the shape
// misses (callers test start overlap first where it matters).
class ShapeCasts {
 public:
  struct Hit {
    float t = 0;
    glm::vec3 normal{0.0f};  // out of the shape that was hit, towards the caster
  };

  static bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r,
                        Hit& hit);
  // Capsule around segment a-b.
  static bool RayCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a,
                         const glm::vec3& b, float r, Hit& hit);
  // Axis-aligned box around the origin with half extents h (the box's own frame).
  static bool RayBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& h, Hit& hit);
  // The same box grown by r with rounded edges and corners.
  static bool RayRoundedBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& h, float r,
                            Hit& hit);
  // Segment p1-p2 with radius rA moving along d, against segment q1-q2 with radius rB.
  static bool SweepCapsuleCapsule(const glm::vec3& p1, const glm::vec3& p2, float rA,
                                  const glm::vec3& d, const glm::vec3& q1, const glm::vec3& q2,
                                  float rB, Hit& hit);
  // Segment p1-p2 with radius r moving along d, against the box of RayBox.
  static bool SweepCapsuleBox(const glm::vec3& p1, const glm::vec3& p2, float r, const glm::vec3& d,
                              const glm::vec3& h, Hit& hit);

  static glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
  // Closest points between segments p1-p2 and q1-q2.
  static void ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& q1,
                                    const glm::vec3& q2, glm::vec3& onP, glm::vec3& onQ);
  static glm::vec3 ClosestOnBox(const glm::vec3& p, const glm::vec3& h);
  static bool SegmentOverlapsRoundedBox(const glm::vec3& p1, const glm::vec3& p2,
                                        const glm::vec3& h, float r);
};

}  // namespace engine
