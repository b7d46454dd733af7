/*
 * Runs each layer of a controller as a state machine over parameter values held here. Reset sizes
 * the values and layers to the controller, Enter puts a layer into a state and starts its clip,
 * and Advance picks a transition per layer before moving the playback on. Setting a parameter
 * makes every layer look at its transitions again. An animator with nothing left to do leaves the
 * system's round until Wake brings it back.
 */
#include "engine/anim/Animator.h"

#include <climits>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator)

int Animator::StringToHash(std::string_view name) {
  // 32-bit FNV-1a: stable across runs and platforms.
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast to an unsigned byte gives the same hash whether plain char is signed or not.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::Visit(Fields& f) {
  f("_controller", _controller);
  f("_unscaledTime", _unscaledTime);
}

void Animator::SetController(AssetRef<AnimatorController> controller) {
  _controller = std::move(controller);
  Reset();
}

void Animator::OnEnable() {
  Reset();
  AnimationComponent::OnEnable();
}

void Animator::Reset() {
  // The values and layers are indexed by this controller's data. Other methods compare it with the
  // current reference to notice a swap and rebuild.
  _builtFor = _controller.Get();
  _values.clear();
  _layers.clear();
  if (!_builtFor) return;
  // The key is the controller itself, so its problems are reported once however many animators use
  // it.
  if (!_builtFor->Problems().empty() && System().ShouldReport(_builtFor, INT_MIN)) {
    for (const ContentError& e : _builtFor->Problems()) System().Report(e);
  }
  for (const AnimatorParameter& p : _builtFor->Parameters()) {
    // A trigger starts unset even if the asset gives it a default value.
    _values.push_back(p.type == AnimatorParameterType::Trigger ? 0 : p.defaultValue);
  }
  _layers.resize(_builtFor->Layers().size());
  for (size_t i = 0; i < _layers.size(); ++i) {
    Enter(static_cast<int>(i), _builtFor->Layers()[i].defaultIndex, 0);
  }
}

const AnimatorState* Animator::StateOf(int layer) const {
  if (!_builtFor || layer < 0 || layer >= static_cast<int>(_layers.size())) return nullptr;
  int s = _layers[static_cast<size_t>(layer)].state;
  const auto& states = _builtFor->Layers()[static_cast<size_t>(layer)].states;
  return s >= 0 && s < static_cast<int>(states.size()) ? &states[static_cast<size_t>(s)] : nullptr;
}

void Animator::Enter(int layer, int state, float normalizedTime) {
  LayerState& l = _layers[static_cast<size_t>(layer)];
  l.state = state;
  l.settled = false;
  // A resting animator must rejoin the round, or the new state's clip would not advance.
  Wake();
  const AnimatorState* s = StateOf(layer);
  // Reached with state -1, as for a layer that has no states.
  if (!s) {
    l.playback.Stop();
    return;
  }
  const AnimationClip* clip = s->clip.Get();
  // The start is a share of the clip: 0.5 of a clip of length 2 starts at time 1.
  l.playback.Start(clip, GetObject(), clip ? normalizedTime * clip->Length() : 0.0f);
}

void Animator::SetTrigger(int hash) {
  SetInteger(hash, 1);
}

void Animator::ResetTrigger(int hash) {
  SetInteger(hash, 0);
}

void Animator::SetInteger(int hash, int value) {
  // Rebuilding comes first, so the value lands in the new controller's parameters instead of being
  // wiped by a Reset in the next Advance.
  if (_builtFor != _controller.Get()) Reset();
  int i = _builtFor ? _builtFor->ParameterIndex(hash) : -1;
  if (i < 0) return;
  _values[static_cast<size_t>(i)] = value;
  // Any transition may depend on this parameter, so no layer can keep its earlier verdict.
  for (LayerState& l : _layers) l.settled = false;
  Wake();
}

void Animator::Wake() {
  if (!_resting) return;
  _resting = false;
  ResumeAdvancing();
}

int Animator::GetInteger(int hash) const {
  int i = _builtFor ? _builtFor->ParameterIndex(hash) : -1;
  return i >= 0 ? _values[static_cast<size_t>(i)] : 0;
}

bool Animator::Play(int stateHash, int layer, float normalizedTime) {
  if (_builtFor != _controller.Get()) Reset();
  if (!_builtFor) return false;
  const int layers = static_cast<int>(_layers.size());
  // A negative layer searches all layers in order; otherwise just the given one is searched, and
  // an index past the end searches none.
  for (int li = (layer < 0 ? 0 : layer); li < (layer < 0 ? layers : std::min(layer + 1, layers));
       ++li) {
    int s = _builtFor->StateIndex(li, stateHash);
    if (s >= 0) {
      Enter(li, s, normalizedTime);
      return true;
    }
  }
  return false;
}

float Animator::GetClipLength(std::string_view clipName) const {
  // Asks the referenced controller, not the built one, so it also answers before the animator has
  // been enabled.
  return _controller ? _controller->ClipLength(clipName) : 0.0f;
}

std::string_view Animator::CurrentStateName(int layer) const {
  const AnimatorState* s = StateOf(layer);
  return s ? std::string_view(s->name) : std::string_view();
}

float Animator::NormalizedTime(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return 0;
  return _layers[static_cast<size_t>(layer)].playback.NormalizedTime();
}

bool Animator::Holds(const AnimatorTransition& t, const LayerState& l) const {
  // An unresolved target, like an unresolved parameter below, keeps the transition from ever
  // holding.
  if (t.toState < 0) return false;
  if (t.fromState >= 0 && t.fromState != l.state) return false;
  bool triggered = false;
  for (const AnimatorCondition& c : t.conditions) {
    if (c.parameterIndex < 0) return false;
    int v = _values[static_cast<size_t>(c.parameterIndex)];
    switch (c.mode) {
      case AnimatorConditionMode::Trigger:
        if (v == 0) return false;
        triggered = true;
        break;
      case AnimatorConditionMode::Equals:
        if (v != c.value) return false;
        break;
      case AnimatorConditionMode::NotEqual:
        if (v == c.value) return false;
        break;
      case AnimatorConditionMode::Greater:
        if (v <= c.value) return false;
        break;
      case AnimatorConditionMode::Less:
        if (v >= c.value) return false;
        break;
    }
  }
  // An any-state transition into the playing state would restart it every frame; only a
  // trigger (used up when taken) may do that.
  if (t.fromState < 0 && t.toState == l.state && !triggered) return false;
  // Normalized time keeps growing over loops, so an exitTime of 1.5 waits for the middle of the
  // second pass.
  if (t.exitTime >= 0 && l.playback.NormalizedTime() < t.exitTime) return false;
  // A transition with neither conditions nor an exit time is not taken.
  return !t.conditions.empty() || t.exitTime >= 0;
}

void Animator::Advance(float dt) {
  if (_builtFor != _controller.Get()) Reset();
  if (!_builtFor) return;
  for (size_t li = 0; li < _layers.size(); ++li) {
    const auto& transitions = _builtFor->Layers()[li].transitions;
    const AnimatorTransition* taken = nullptr;
    LayerState& layer = _layers[li];
    bool timed = false;
    // Pass 0 looks at any-state transitions and pass 1 at the rest, so the former win whatever
    // their place in the list.
    for (int pass = 0; pass < 2 && !taken && !layer.settled; ++pass) {
      for (const AnimatorTransition& t : transitions) {
        if ((pass == 0) != (t.fromState < 0)) continue;
        // Clip time can make this transition hold without a parameter change, so the layer must
        // not settle.
        if (t.exitTime >= 0 && (t.fromState < 0 || t.fromState == layer.state)) timed = true;
        if (Holds(t, layer)) {
          taken = &t;
          break;
        }
      }
    }
    if (!taken && !timed) layer.settled = true;
    if (taken) {
      // Triggers are used up at once, so a later layer waiting for the same trigger no longer sees
      // it in this frame.
      for (const AnimatorCondition& c : taken->conditions) {
        if (c.mode == AnimatorConditionMode::Trigger)
          _values[static_cast<size_t>(c.parameterIndex)] = 0;
      }
      Enter(static_cast<int>(li), taken->toState, 0);
    }
    const AnimatorState* s = StateOf(static_cast<int>(li));
    float speed = s ? s->speed : 1.0f;
    _layers[li].playback.Advance(dt * speed, System());
    // An event may have changed the controller or destroyed what we iterate.
    if (_builtFor != _controller.Get() || li >= _layers.size()) return;
  }
  // Even a finished clip keeps the animator in the round, where its last pose is written again
  // each frame.
  for (const LayerState& l : _layers) {
    if (!l.settled || l.playback.Clip()) return;
  }
  _resting = true;
  PauseAdvancing();
}

}  // namespace engine
