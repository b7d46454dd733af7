/*
 * Turns a win count into an interval whose centre leans towards one half when plays are few.
 */
#include "tools/WinRate.h"

#include <algorithm>
#include <cmath>

namespace tools {

WinRate::Interval WinRate::Wilson(double z) const {
  // No plays tell nothing, so the answer is the whole range.
  if (plays <= 0) return {0, 1};
  const double n = plays;
  const double p = Share();
  const double z2 = z * z;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace tools
