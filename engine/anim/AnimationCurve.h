#pragma once
#include <vector>

#include "engine/data/Fields.h"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  void Visit(Fields& f) {
    f("time", time);
    f("value", value);
    f("inTangent", inTangent);
    f("outTangent", outTangent);
  }
};

// An authored time-to-value curve: keys with in and out tangents, cubic Hermite between
// neighbours, held flat at the first and last value outside the keys.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return _keys; }
  bool Empty() const { return _keys.empty(); }
  // Time of the last key (0 when empty): a clip's length, a curve-read duration's range.
  float Duration() const { return _keys.empty() ? 0.0f : _keys.back().time; }

  void Visit(Fields& f);

 private:
  void SortKeys();
  std::vector<Keyframe> _keys;
};

}  // namespace engine
