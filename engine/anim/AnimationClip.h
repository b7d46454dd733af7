#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/data/Asset.h"

namespace engine {

// One animated value: a property of the object at `path` below the animated root ("" is
// the root itself). Properties: localPosition.x|y|z, localEulerAngles.x|y|z (degrees),
// localScale.x|y|z, active (on above 0.5), or a registered AnimatedProperties name.
struct ClipCurve {
  std::string path;
  std::string property;
  AnimationCurve curve;
  void Visit(Fields& f) {
    f("path", path);
    f("property", property);
    f("curve", curve);
  }
};

// At `time`, call the named operation on the components of the animated object.
struct ClipEvent {
  float time = 0;
  std::string function;
  void Visit(Fields& f) {
    f("time", time);
    f("function", function);
  }
};

// A keyframed clip. Its name is its file name ("Animations/BoosterHammer@Hit" is named
// "BoosterHammer@Hit").
class AnimationClip final : public Asset {
  ENGINE_ASSET(AnimationClip)
 public:
  std::string_view Name() const;
  float Length() const { return _length; }
  bool Loop() const { return _loop; }
  const std::vector<ClipCurve>& Curves() const { return _curves; }
  // In authored order; each fires when playback passes its time.
  const std::vector<ClipEvent>& Events() const { return _events; }

  void SetLength(float length) { _length = length; }
  void SetLoop(bool loop) { _loop = loop; }
  void AddCurve(ClipCurve curve) { _curves.push_back(std::move(curve)); }
  void AddEvent(ClipEvent event);

  void Visit(Fields& f) override;
  void OnLoaded() override;

 private:
  float _length = 0;
  bool _loop = false;
  std::vector<ClipCurve> _curves;
  std::vector<ClipEvent> _events;
};

}  // namespace engine
