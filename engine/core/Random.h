#pragma once
#include <cstdint>

namespace engine {

// Seedable random source (PCG32), the same sequence on every platform for one seed.
class Random {
 public:
  explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { SetSeed(seed); }
  void SetSeed(uint64_t seed);

  uint32_t NextUInt();
  // Uniform in [0, 1], both ends possible.
  float Value();
  // Uniform integer in [from, to); from when the range is empty.
  int Range(int from, int to);
  // Uniform float in [from, to], both ends possible.
  float Range(float from, float to);

 private:
  uint64_t _state = 0;
  uint64_t _inc = 0;
};

}  // namespace engine
