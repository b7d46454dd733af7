/*
 * Draws from the caller's generator: From 2 and To 5 give 2, 3 or 4.
 */
#include "game/common/IntRange.h"

namespace game {

int IntRange::Random(engine::Random& random) const {
  return random.Range(From, To);
}

}  // namespace game
