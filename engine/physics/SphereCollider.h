/*
 * Sphere-shaped collider whose radius setter bumps the version, so that Physics rebuilds its
 * cached world shape before testing it again.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  ENGINE_COMPONENT(SphereCollider)
 public:
  float Radius() const { return _radius; }
  void SetRadius(float r) {
    _radius = r;
    Changed();
  }
  void GetWorldShape(WorldShape& out) const override;
  void Visit(Fields& f) override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
