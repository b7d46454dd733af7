#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// Ray casts and capsule sweeps against the world's enabled colliders on active objects.
// World shapes are cached per collider and rebuilt only when its placement or size
// changed, so a query is a bounds scan plus exact tests on the few candidates.
class Physics final : public WorldSystem {
 public:
  explicit Physics(World& world) : WorldSystem(world) {}

  // Nearest hit within maxDistance; a ray starting inside a collider does not hit it.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance, int layerMask = LayerMask::Everything);
  // Capsule with sphere centres point1 and point2 swept along direction. A collider the
  // capsule already overlaps is hit at distance 0 (normal against the sweep).
  std::optional<RaycastHit> CapsuleCast(const glm::vec3& point1, const glm::vec3& point2,
                                        float radius, const glm::vec3& direction, float maxDistance,
                                        int layerMask = LayerMask::Everything);

  size_t ColliderCount() const { return _entries.size(); }

 private:
  friend class Collider;
  struct Entry {
    Collider* collider;
    glm::mat4 matrix;
    int version;
    WorldShape shape;
  };
  void Add(Collider& c);
  void Remove(Collider& c);
  // The entry's shape, rebuilt when stale; null when masked out.
  const WorldShape* Candidate(Entry& e, int layerMask);

  std::vector<Entry> _entries;
};

}  // namespace engine
