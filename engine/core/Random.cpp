/*
 * Generates 32-bit numbers by advancing a 64-bit state and scrambling its previous value; the
 * float and integer ranges all draw from NextUInt, so every call shifts the later sequence.
 */
#include "engine/core/Random.h"

namespace engine {

void Random::SetSeed(uint64_t seed) {
  _state = 0;
  _inc = (seed << 1u) | 1u;
  NextUInt();
  _state += seed;
  NextUInt();
}

uint32_t Random::NextUInt() {
  uint64_t old = _state;
  _state = old * 6364136223846793005ULL + _inc;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

float Random::Value() {
  // 24 bits fit a float exactly; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

int Random::Range(int from, int to) {
  if (to <= from) return from;
  // The 64-bit difference avoids signed overflow. For a span of 10 the limit is 4294967290, a
  // multiple of 10, so the five values from there up are redrawn.
  auto span = static_cast<uint32_t>(static_cast<int64_t>(to) - from);
  // Rejection keeps every value equally likely.
  uint32_t limit = UINT32_MAX - UINT32_MAX % span;
  uint32_t r;
  do {
    r = NextUInt();
  } while (r >= limit);
  return static_cast<int>(from + static_cast<int64_t>(r % span));
}

float Random::Range(float from, float to) {
  return from + (to - from) * Value();
}

}  // namespace engine
