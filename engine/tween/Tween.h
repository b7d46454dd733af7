#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class AnimationCurve;
class Component;
class Object;
class TweenSystem;
struct TweenNode;

// Handle to a tween (or sequence) of a TweenSystem. It may be kept after the tween ended
// and its slot was reused: it then reads as inactive and every call on it does nothing.
// Setters return the handle, so a tween is built in one expression.
class Tween {
 public:
  Tween() = default;

  // Running: neither completed nor killed.
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // Seconds without the delay; for a sequence, its whole timeline.
  float Duration() const;
  float Delay() const;

  // Ease of the progress; Unset is the default ease. Sequences ignore eases.
  Tween& SetEase(Ease ease);
  // An authored curve read over progress 0..1 instead of an ease.
  Tween& SetEase(const AnimationCurve& curve);
  // Ignored once the tween has started or is inside a sequence.
  Tween& SetDelay(float seconds);
  // Unscaled tweens ignore the time scale. Inside a sequence the outermost one decides.
  Tween& SetUnscaledTime(bool unscaled = true);
  // The object the tween belongs to: kill by target finds it, and once the object (or
  // the component) is destroyed the tween stops without calling anything.
  Tween& SetTarget(Object* target);
  Tween& SetTarget(Component* target);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  void Pause();
  void Play();
  // Stops the tween; with `complete` it first jumps to its end, firing the callbacks it
  // passes and its completion. Tweens nested in a sequence belong to it and ignore this.
  void Kill(bool complete = false);

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenSystem;
  Tween(TweenSystem* system, uint32_t index, uint32_t generation)
      : _system(system), _index(index), _generation(generation) {}
  TweenNode* Node() const;

  TweenSystem* _system = nullptr;
  uint32_t _index = 0;
  uint32_t _generation = 0;
};

}  // namespace engine
