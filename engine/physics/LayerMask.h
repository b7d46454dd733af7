#pragma once

namespace engine {

// Layer masks are plain ints with one bit per object layer (0..31).
class LayerMask {
 public:
  static constexpr int Everything = ~0;
  static constexpr int Nothing = 0;
  static constexpr int GetMask(int layer) { return layer >= 0 && layer < 32 ? 1 << layer : 0; }
  template <class... L>
  static constexpr int GetMask(int layer, L... more) {
    return GetMask(layer) | GetMask(more...);
  }
  static constexpr bool Contains(int mask, int layer) { return (mask & GetMask(layer)) != 0; }
};

}  // namespace engine
