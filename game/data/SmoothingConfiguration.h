/*
 * Pairs a duration with an easing curve as one authored value, starting at zero and Unset.
 */
#pragma once
#include "engine/data/Fields.h"
#include "engine/tween/Ease.h"

namespace game {

struct SmoothingConfiguration {
  float Duration = 0;
  engine::Ease Ease = engine::Ease::Unset;

  void Visit(engine::Fields& f) {
    f("Duration", Duration);
    f("Ease", Ease);
  }
};

}  // namespace game
