#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/data/Fields.h"

namespace game {

// An opacity fade of a group.
struct FadeConfiguration {
  float Duration = 0;
  // Authored 0..255 but used as the opacity itself: 0 fades out, 1 or more fades in fully.
  int TargetAlpha = 0;
  engine::AnimationCurve Curve;

  void Visit(engine::Fields& f) {
    f("Duration", Duration);
    f("TargetAlpha", TargetAlpha);
    f("Curve", Curve);
  }
};

}  // namespace game
