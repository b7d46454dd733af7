#pragma once
#include "engine/core/Random.h"
#include "engine/data/Fields.h"

namespace game {

// An authored float range; both ends may be drawn.
struct FloatRange {
  float From = 0;
  float To = 0;

  // Uniform in [From, To]; with To below From the result lies in [To, From].
  float Random(engine::Random& random) const;

  void Visit(engine::Fields& f) {
    f("From", From);
    f("To", To);
  }
};

}  // namespace game
