#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/data/Fields.h"

namespace engine {

struct ColorKey {
  float time = 0;  // 0..1
  Color color;
  void Visit(Fields& f) {
    f("time", time);
    f("color", color);
  }
};

// Colour along 0..1, linear between keys, held at the ends; white without keys.
class ColorGradient {
 public:
  ColorGradient() = default;
  explicit ColorGradient(std::vector<ColorKey> keys);
  Color Evaluate(float t) const;
  bool Empty() const { return _keys.empty(); }
  void Visit(Fields& f);

 private:
  void Sort();
  std::vector<ColorKey> _keys;
};

}  // namespace engine
