/*
 * Draws from the caller's generator, so the range itself stays unchanged.
 */
#include "game/common/FloatRange.h"

namespace game {

float FloatRange::Random(engine::Random& random) const {
  return random.Range(From, To);
}

}  // namespace game
