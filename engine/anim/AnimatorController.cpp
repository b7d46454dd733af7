/*
 * Holds an animator's state machine as data and resolves the names in it to hashes and indices.
 * Once the fields are read, OnLoaded hashes the parameters, then goes layer by layer: states
 * first, then the default state, transitions and conditions that refer to them. Names that do not
 * resolve are collected as problems and do not stop the load.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/data/AssetStore.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_ASSET(AnimatorController)

void AnimatorController::Visit(Fields& f) {
  f("_parameters", _parameters);
  f("_layers", _layers);
}

int AnimatorController::ParameterIndex(int hash) const {
  for (size_t i = 0; i < _parameters.size(); ++i) {
    // The first match wins when two parameters share a name; states are searched the same way.
    if (_parameters[i].hash == hash) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::StateIndex(int layer, int hash) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return -1;
  const auto& states = _layers[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].hash == hash) return static_cast<int>(i);
  }
  return -1;
}

float AnimatorController::ClipLength(std::string_view clipName) const {
  for (const AnimatorLayer& l : _layers) {
    for (const AnimatorState& s : l.states) {
      if (s.clip && s.clip->Name() == clipName) return s.clip->Length();
    }
  }
  return 0;
}

void AnimatorController::OnLoaded() {
  // OnLoaded can run again on the same controller, so earlier findings must not pile up.
  _problems.clear();
  const std::string file = FileName();
  auto problem = [&](std::string pointer, std::string message) {
    _problems.push_back({file, std::move(pointer), std::move(message)});
  };
  // Must come before the layers, whose conditions are matched against these hashes.
  for (auto& p : _parameters) p.hash = Animator::StringToHash(p.name);
  for (size_t li = 0; li < _layers.size(); ++li) {
    AnimatorLayer& layer = _layers[li];
    // Problems point at the field at fault, such as /fields/_layers/0/transitions/2/to.
    const std::string lp = "/fields/_layers/" + std::to_string(li);
    // All states of the layer need their hashes before find is used below, since a transition may
    // lead to a state listed later.
    for (auto& s : layer.states) {
      s.hash = Animator::StringToHash(s.name);
      if (s.name == AnyState) problem(lp + "/states", "a state may not be named AnyState");
    }
    auto find = [&](const std::string& name) {
      return StateIndex(static_cast<int>(li), Animator::StringToHash(name));
    };
    // The fallback when the default name does not resolve: the first state, or -1 in a layer
    // without states.
    layer.defaultIndex = layer.states.empty() ? -1 : 0;
    // A layer with neither states nor a default name is simply empty and reports nothing.
    if (!layer.defaultState.empty() || !layer.states.empty()) {
      int d = find(layer.defaultState);
      if (d < 0) {
        problem(lp + "/defaultState", "no state named \"" + layer.defaultState + "\"");
      } else {
        layer.defaultIndex = d;
      }
    }
    for (size_t ti = 0; ti < layer.transitions.size(); ++ti) {
      AnimatorTransition& t = layer.transitions[ti];
      const std::string tp = lp + "/transitions/" + std::to_string(ti);
      t.fromState = t.from == AnyState ? -1 : find(t.from);
      t.toState = find(t.to);
      if (t.from != AnyState && t.fromState < 0) {
        problem(tp + "/from", "no state named \"" + t.from + "\"");
      }
      if (t.toState < 0) problem(tp + "/to", "no state named \"" + t.to + "\"");
      for (size_t ci = 0; ci < t.conditions.size(); ++ci) {
        AnimatorCondition& c = t.conditions[ci];
        c.parameterIndex = ParameterIndex(Animator::StringToHash(c.parameter));
        if (c.parameterIndex < 0) {
          problem(tp + "/conditions/" + std::to_string(ci) + "/parameter",
                  "no parameter named \"" + c.parameter + "\"");
          // Without an index there is no parameter type to check the mode against.
          continue;
        }
        bool trigger = _parameters[static_cast<size_t>(c.parameterIndex)].type ==
                       AnimatorParameterType::Trigger;
        // Reported when just one side is a trigger. The index stays set, so the condition is still
        // evaluated at run time.
        if (trigger != (c.mode == AnimatorConditionMode::Trigger)) {
          problem(tp + "/conditions/" + std::to_string(ci) + "/mode",
                  trigger ? "a trigger is tested with the mode Trigger"
                          : "an integer is tested with Equals, NotEqual, Greater or Less");
        }
      }
    }
  }
}

}  // namespace engine
