#pragma once
#include "engine/core/Random.h"
#include "engine/data/Fields.h"

namespace game {

// An authored integer range; To is excluded.
struct IntRange {
  int From = 0;
  int To = 0;

  // Uniform in [From, To); From when the range is empty (To <= From).
  int Random(engine::Random& random) const;

  void Visit(engine::Fields& f) {
    f("From", From);
    f("To", To);
  }
};

}  // namespace game
