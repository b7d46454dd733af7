#pragma once
#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, nested sequences, intervals and callbacks. It is built before it
// first plays; items added after that, or to a sequence nested in another, are ignored,
// as are tweens that already play or belong to another sequence.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence& Append(const Tween& tween);
  // Beside the last appended or inserted item, starting with it.
  Sequence& Join(const Tween& tween);
  // At `time` seconds from the start of the sequence.
  Sequence& Insert(float time, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float time, std::function<void()> fn);

  Sequence& SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
  }
  Sequence& SetUnscaledTime(bool unscaled = true) {
    Tween::SetUnscaledTime(unscaled);
    return *this;
  }
  Sequence& SetTarget(Object* target) {
    Tween::SetTarget(target);
    return *this;
  }
  Sequence& SetTarget(Component* target) {
    Tween::SetTarget(target);
    return *this;
  }
  Sequence& OnUpdate(std::function<void()> fn) {
    Tween::OnUpdate(std::move(fn));
    return *this;
  }
  Sequence& OnComplete(std::function<void()> fn) {
    Tween::OnComplete(std::move(fn));
    return *this;
  }

 private:
  friend class TweenSystem;
  Sequence(TweenSystem* system, uint32_t index, uint32_t generation)
      : Tween(system, index, generation) {}
};

}  // namespace engine
