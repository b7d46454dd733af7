#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

// Sums on saved counters. A save can hold any int, so arithmetic on one is done wide and
// stops at the ends of int instead of wrapping into a negative count.
constexpr int ClampToInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int SaturatingAdd(int a, int b) {
  return ClampToInt(int64_t{a} + b);
}

}  // namespace game
