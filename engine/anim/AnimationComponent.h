#pragma once
#include "engine/core/Component.h"

namespace engine {

class AnimationSystem;

// Base of the components the animation system advances each frame while enabled.
class AnimationComponent : public Component {
 public:
  // Unscaled time keeps UI animations running while the game is paused.
  bool UnscaledTime() const { return _unscaledTime; }
  void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
  virtual void Advance(float dt) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  AnimationSystem& System() const;
  // Out of and back into the system's round while enabled, for a component that knows
  // advancing would change nothing for now.
  void PauseAdvancing();
  void ResumeAdvancing();

  bool _unscaledTime = false;
};

}  // namespace engine
