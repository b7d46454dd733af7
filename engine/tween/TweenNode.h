#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Random;
struct TweenNode;

// One entry of a sequence's timeline: a nested tween or sequence, or a callback.
struct SequenceItem {
  static constexpr uint32_t kCallback = std::numeric_limits<uint32_t>::max();
  uint32_t node = kCallback;
  double start = 0;
  bool fired = false;
  std::function<void()> callback;
};

// What a tween needs only now and then: starting, completing, building, kill by target.
struct TweenNodeCold {
  void (*start)(TweenNode&, Random&) = nullptr;
  RefBase subjectRef;  // what the tween writes to
  RefBase target;      // who it belongs to, for kill by target
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::function<float()> getter;
  glm::vec4 param{0.0f};
  glm::quat fromRotation{1, 0, 0, 0};
  glm::quat toRotation{1, 0, 0, 0};
  Object* targetObject = nullptr;
  AnimationCurve curve;
  std::vector<glm::vec3> points;
  std::vector<SequenceItem> items;  // sorted by start, insertion order among equals
  double end = 0;
  double lastStart = 0;
};

// Pooled storage of one tween or sequence. Slots are reused, so every handle carries the
// generation it was made for; vectors and curves keep their capacity between uses. A
// steady update of a float tween reads only the first two cache lines.
struct alignas(64) TweenNode {
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
  enum class State : uint8_t { Free, Active, Done };
  enum class Kind : uint8_t { Tween, Sequence };
  using StartFn = void (*)(TweenNode&, Random&);
  using ApplyFn = void (*)(TweenNode&, float eased);

  uint32_t generation = 1;
  State state = State::Free;
  Kind kind = Kind::Tween;
  uint8_t easeKind = 0;  // an Ease, kept to a byte
  bool unscaled = false;
  bool paused = false;
  bool started = false;
  bool completed = false;
  bool stepping = false;
  bool completeRequested = false;
  bool hasCurve = false;
  bool hasSubject = false;
  bool hasTarget = false;
  bool hasOnUpdate = false;
  uint32_t parent = kNone;
  float delay = 0;
  float duration = 0;
  double elapsed = 0;
  ApplyFn apply = nullptr;
  void* subject = nullptr;
  TweenNodeCold* cold = nullptr;

  glm::vec4 from{0.0f};
  glm::vec4 to{0.0f};
  std::function<void(float)> setter;

  Ease GetEase() const { return static_cast<Ease>(easeKind); }
  void SetEase(Ease e) { easeKind = static_cast<uint8_t>(e); }
  bool Alive() const {
    return (!hasSubject || cold->subjectRef.GetBase()) && (!hasTarget || cold->target.GetBase());
  }
  double Length() const { return kind == Kind::Tween ? duration : cold->end; }
};

static_assert(sizeof(TweenNode) == 128, "keep the per-frame part of a tween in two cache lines");

}  // namespace engine
