/*
 * Box-shaped collider whose size setter bumps the version, so that Physics rebuilds its cached
 * world shape before testing it again.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  const glm::vec3& Size() const { return _size; }
  void SetSize(const glm::vec3& s) {
    _size = s;
    Changed();
  }
  void GetWorldShape(WorldShape& out) const override;
  void Visit(Fields& f) override;

 private:
  glm::vec3 _size{1.0f};
};

}  // namespace engine
