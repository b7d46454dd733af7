#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/data/Asset.h"
#include "engine/data/ContentError.h"
#include "engine/data/Fields.h"

namespace engine {

enum class AnimatorParameterType { Trigger = 0, Int = 1 };
enum class AnimatorConditionMode { Trigger = 0, Equals = 1, NotEqual = 2, Greater = 3, Less = 4 };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  int defaultValue = 0;
  int hash = 0;  // of name, set on load
  void Visit(Fields& f) {
    f("name", name);
    f("type", type);
    f("defaultValue", defaultValue);
  }
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
  int value = 0;  // compared with an integer parameter
  int parameterIndex = -1;
  void Visit(Fields& f) {
    f("parameter", parameter);
    f("mode", mode);
    f("value", value);
  }
};

// From a named state, or from any state when `from` is "AnyState". With exitTime >= 0 it
// also waits until the state has played that share of its clip.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float exitTime = -1;
  int fromState = -1;  // -1: any state
  int toState = -1;
  void Visit(Fields& f) {
    f("from", from);
    f("to", to);
    f("conditions", conditions);
    f("exitTime", exitTime);
  }
};

struct AnimatorState {
  std::string name;
  AssetRef<AnimationClip> clip;  // may be null: an empty state
  float speed = 1;
  int hash = 0;
  void Visit(Fields& f) {
    f("name", name);
    f("clip", clip);
    f("speed", speed);
  }
};

struct AnimatorLayer {
  std::string name;
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultIndex = 0;
  void Visit(Fields& f) {
    f("name", name);
    f("defaultState", defaultState);
    f("states", states);
    f("transitions", transitions);
  }
};

// The state machine an Animator runs: parameters, and per layer its states (each with a
// clip), a default state and the transitions between them.
class AnimatorController final : public Asset {
  ENGINE_ASSET(AnimatorController)
 public:
  static constexpr std::string_view AnyState = "AnyState";

  const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
  const std::vector<AnimatorLayer>& Layers() const { return _layers; }
  int ParameterIndex(int hash) const;
  int StateIndex(int layer, int hash) const;
  // Length of the first clip of that name among the states; 0 when none has it.
  float ClipLength(std::string_view clipName) const;
  // Names that did not resolve on load, for the first animator that uses this to report.
  const std::vector<ContentError>& Problems() const { return _problems; }

  void SetParameters(std::vector<AnimatorParameter> p) { _parameters = std::move(p); }
  void SetLayers(std::vector<AnimatorLayer> l) { _layers = std::move(l); }
  void Visit(Fields& f) override;
  // Resolves names to indices; also call after building one in code.
  void OnLoaded() override;

 private:
  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorLayer> _layers;
  std::vector<ContentError> _problems;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorParameterType, "Trigger", "Int")
ENGINE_ENUM_NAMES(engine::AnimatorConditionMode, "Trigger", "Equals", "NotEqual", "Greater", "Less")
