/*
 * Builds, for each bottle, a 64-bit mask of its direct blockers and widens it until it covers the
 * indirect ones.
 */
#include "tools/BottlesOver.h"

#include <cstddef>

namespace tools {

std::vector<std::uint64_t> BottlesOver(const std::vector<std::vector<int>>& blockers) {
  const size_t n = blockers.size();
  std::vector<std::uint64_t> over(n, 0);
  for (size_t b = 0; b < n; ++b) {
    // Blocker indices must lie in 0 to 63, the width of the mask.
    for (int blocker : blockers[b]) over[b] |= std::uint64_t{1} << blocker;
  }
  // Passes repeat until none adds a bit: if 1 blocks 0 and 2 blocks 1, bottle 0 goes from binary
  // 010 to 110.
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t b = 0; b < n; ++b) {
      std::uint64_t all = over[b];
      for (size_t x = 0; x < n; ++x) {
        if (over[b] >> x & 1) all |= over[x];
      }
      grew = grew || all != over[b];
      over[b] = all;
    }
  }
  return over;
}

}  // namespace tools
