#pragma once
#include <string_view>
#include <vector>

#include "engine/anim/AnimationComponent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayback.h"

namespace engine {

// Runs an animator controller on its object: each frame (FrameStage::Animation) every
// layer takes at most one transition whose conditions hold (any-state transitions first,
// then those of the current state, in authored order), then plays its state's clip on.
// Triggers stay set until a transition uses them or they are reset. Enabling the animator
// starts it afresh in the default states with the default parameter values. Unknown
// parameter and state names are ignored.
class Animator final : public AnimationComponent {
  ENGINE_COMPONENT(Animator)
 public:
  static int StringToHash(std::string_view name);

  AnimatorController* Controller() const { return _controller.Get(); }
  void SetController(AssetRef<AnimatorController> controller);

  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash);
  bool GetTrigger(int hash) const { return GetInteger(hash) != 0; }
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int hash, int value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int hash) const;

  // Plays a state from normalizedTime (0 = its start). Layer -1 picks the first layer that
  // has the state. False when there is no such state.
  bool Play(std::string_view state, int layer = -1, float normalizedTime = 0) {
    return Play(StringToHash(state), layer, normalizedTime);
  }
  bool Play(int stateHash, int layer = -1, float normalizedTime = 0);

  float GetClipLength(std::string_view clipName) const;
  std::string_view CurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const {
    return CurrentStateName(layer) == state && !state.empty();
  }
  float NormalizedTime(int layer = 0) const;

  void Advance(float dt) override;
  void Visit(Fields& f) override;

 protected:
  void OnEnable() override;

 private:
  struct LayerState {
    int state = -1;
    ClipPlayback playback;
    // No transition held at the last look, and neither the parameters nor the state have
    // changed since, nor does any transition wait on the clip's time: none can hold now.
    bool settled = false;
  };
  void Reset();
  void Enter(int layer, int state, float normalizedTime);
  // Back into the animation system's round after resting.
  void Wake();
  bool Holds(const AnimatorTransition& t, const LayerState& l) const;
  const AnimatorState* StateOf(int layer) const;

  AssetRef<AnimatorController> _controller;
  std::vector<int> _values;  // per parameter; triggers are 0 or 1
  std::vector<LayerState> _layers;
  const AnimatorController* _builtFor = nullptr;
  // Out of the animation system's round: every layer is settled in a state without a clip,
  // so advancing would change nothing until a parameter or the state changes.
  bool _resting = false;
};

}  // namespace engine
