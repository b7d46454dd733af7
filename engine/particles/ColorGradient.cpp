/*
 * Keeps colour keys sorted by time, both on construction and after reading, because Evaluate walks
 * them from front to back.
 */
#include "engine/particles/ColorGradient.h"

#include <algorithm>

namespace engine {

ColorGradient::ColorGradient(std::vector<ColorKey> keys) : _keys(std::move(keys)) {
  Sort();
}

void ColorGradient::Sort() {
  // Stable, so keys sharing a time keep their given order and form a hard colour step.
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
}

void ColorGradient::Visit(Fields& f) {
  f("keys", _keys);
  if (f.IsReading()) Sort();
}

Color ColorGradient::Evaluate(float t) const {
  if (_keys.empty()) return Color::White();
  if (t <= _keys.front().time) return _keys.front().color;
  for (size_t i = 1; i < _keys.size(); ++i) {
    const ColorKey& b = _keys[i];
    if (t <= b.time) {
      const ColorKey& a = _keys[i - 1];
      float span = b.time - a.time;
      // With keys at 0.2 and 0.6, t = 0.3 blends a quarter of the way.
      return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
  return _keys.back().color;
}

}  // namespace engine
