#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimatedProperties.h"
#include "engine/core/Object.h"

namespace engine {

class AnimationClip;
class AnimationSystem;

// One clip playing on an object tree: binds its curves to the objects they name, moves
// time on, fires the events passed and writes the pose. Used by Animator and ClipPlayer.
class ClipPlayback {
 public:
  // Starts `clip` (null for none) at `time` seconds; events at that very time fire on the
  // next Advance.
  void Start(const AnimationClip* clip, Object& root, float time);
  void Stop();
  // Moves time on by dt (>= 0), writes the pose and fires the events passed, calling the
  // named operations on `root`'s components. Returns early when an event restarted it.
  void Advance(float dt, AnimationSystem& system);

  const AnimationClip* Clip() const { return _clip; }
  float Time() const { return _time; }
  // Time over length, not wrapped for a looping clip; 1 for a clip-less state.
  float NormalizedTime() const;
  bool Playing() const { return _playing; }

 private:
  enum class Channel : uint8_t {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Active,
    Custom,
  };
  struct Binding {
    int curve;
    int slot;
    Channel channel;
    AnimatedProperties::Setter setter;
  };
  struct Slot {
    Ref<Object> target;
    glm::vec3 euler{0.0f};  // rest angles; animated axes are written over them
    bool eulerTouched = false;
  };

  void Bind(AnimationSystem* system);
  void Sample();
  // Fires events in (from, to], or [from, to] on the first step.
  bool FireEvents(float from, float to, AnimationSystem& system);
  static bool ParseChannel(const std::string& property, Channel& channel,
                           AnimatedProperties::Setter& setter);

  const AnimationClip* _clip = nullptr;
  Ref<Object> _root;
  float _time = 0;
  float _elapsed = 0;  // unwrapped
  bool _playing = false;
  bool _bound = false;
  bool _firstStep = true;
  uint32_t _generation = 0;
  std::vector<Binding> _bindings;
  std::vector<Slot> _slots;
};

}  // namespace engine
