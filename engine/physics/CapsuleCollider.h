#pragma once
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// Height is end to end, caps included; a height below twice the radius is a sphere.
class CapsuleCollider final : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)
 public:
  float Radius() const { return _radius; }
  void SetRadius(float r) {
    _radius = r;
    Changed();
  }
  float Height() const { return _height; }
  void SetHeight(float h) {
    _height = h;
    Changed();
  }
  CapsuleDirection Direction() const { return _direction; }
  void SetDirection(CapsuleDirection d) {
    _direction = d;
    Changed();
  }
  void GetWorldShape(WorldShape& out) const override;
  void Visit(Fields& f) override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  CapsuleDirection _direction = CapsuleDirection::Y;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CapsuleDirection, "X", "Y", "Z")
