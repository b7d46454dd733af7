#pragma once
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"

namespace game {

// Tap tolerance: the capsule swept along a tap's ray when the ray itself hits no bottle.
class ControlsSettings final : public engine::Asset {
  ENGINE_ASSET(ControlsSettings)
 public:
  float CapsuleHeight() const { return _capsuleHeight; }
  float CapsuleRadius() const { return _capsuleRadius; }

  void Visit(engine::Fields& f) override {
    f("_capsuleHeight", _capsuleHeight);
    f("_capsuleRadius", _capsuleRadius);
  }
  void CheckContent(const ContentReport& report) const override;

 private:
  float _capsuleHeight = 0.3f;
  float _capsuleRadius = 0.1f;
};

}  // namespace game
