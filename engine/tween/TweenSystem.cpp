/*
 * Runs pooled tweens and sequences from creation to release. Factory methods allocate a node, give
 * it start and apply functions and return a handle. Update advances the clocks of unpaused roots
 * and either applies a tween directly or steps it through StepRoot and PlayRoot, where sequences
 * walk their items and recurse into nested ones. Callbacks may kill or complete the running root,
 * so the play functions return false to unwind the walk. Ending a node only marks it Done; the
 * sweep that closes Update releases it, and the raised generation turns old handles stale.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenMotion.h"

namespace engine {

namespace {

// NextEvent's answer when nothing is due. Being infinite, it fails the `e <= target` test and ends
// the walk in PlaySequence.
constexpr double kNever = std::numeric_limits<double>::infinity();
// Timeline times closer than this count as the same moment, so rounding never leaves an
// event just out of reach.
constexpr double kEpsilon = 1e-7;

// Valid only for nodes made by NewTransformTween, which stores a Transform pointer as the subject;
// float tweens leave it null.
Transform& TransformOf(TweenNode& n) {
  return *static_cast<Transform*>(n.subject);
}

glm::vec3 Blend(const TweenNode& n, float k) {
  return glm::vec3(n.from) + (glm::vec3(n.to) - glm::vec3(n.from)) * k;
}

// Start functions run on the first play, not at creation, so a tween begins from wherever the
// transform is once its delay and any earlier sequence items have passed.
void StartPosition(TweenNode& n, Random&) {
  n.from = glm::vec4(TransformOf(n).Position(), 0);
}
void ApplyPosition(TweenNode& n, float k) {
  TransformOf(n).SetPosition(Blend(n, k));
}
void StartLocalPosition(TweenNode& n, Random&) {
  n.from = glm::vec4(TransformOf(n).LocalPosition(), 0);
}
void ApplyLocalPosition(TweenNode& n, float k) {
  TransformOf(n).SetLocalPosition(Blend(n, k));
}
// param: x jump power, y jumps.
void ApplyLocalJump(TweenNode& n, float k) {
  glm::vec3 p = Blend(n, k);
  // The height follows eased progress, like the position. With 2 jumps, k = 0.25 is the top of the
  // first hop and k = 0.5 its landing.
  p.y += n.cold->param.x * TweenMotion::JumpHeight(k, static_cast<int>(n.cold->param.y));
  TransformOf(n).SetLocalPosition(p);
}
void StartRotation(TweenNode& n, Random&) {
  n.cold->fromRotation = TransformOf(n).Rotation();
}
void ApplyRotation(TweenNode& n, float k) {
  TransformOf(n).SetRotation(glm::slerp(n.cold->fromRotation, n.cold->toRotation, k));
}
void StartLocalRotation(TweenNode& n, Random&) {
  n.cold->fromRotation = TransformOf(n).LocalRotation();
}
void ApplyLocalRotation(TweenNode& n, float k) {
  TransformOf(n).SetLocalRotation(glm::slerp(n.cold->fromRotation, n.cold->toRotation, k));
}
void StartLocalScale(TweenNode& n, Random&) {
  n.from = glm::vec4(TransformOf(n).LocalScale(), 0);
}
void ApplyLocalScale(TweenNode& n, float k) {
  TransformOf(n).SetLocalScale(Blend(n, k));
}
// to: the punch; param: x vibrato, y elasticity.
void ApplyScalePunch(TweenNode& n, float k) {
  float f =
      k >= 1 ? 0.0f : TweenMotion::Punch(k, static_cast<int>(n.cold->param.x), n.cold->param.y);
  TransformOf(n).SetLocalScale(glm::vec3(n.from) + glm::vec3(n.to) * f);
}
// to: strength; param: x vibrato, y randomness, z snapping, w fade out.
void StartPositionShake(TweenNode& n, Random& random) {
  // The path is built at start from the node's duration and strength, and its offsets are later
  // added to the captured local position.
  StartLocalPosition(n, random);
  TweenMotion::BuildShake(n.cold->points, n.duration, glm::vec3(n.to),
                          static_cast<int>(n.cold->param.x), n.cold->param.y, n.cold->param.w != 0,
                          random);
}
void ApplyPositionShake(TweenNode& n, float k) {
  glm::vec3 p =
      glm::vec3(n.from) + (k >= 1 ? glm::vec3(0.0f) : TweenMotion::ShakeOffset(n.cold->points, k));
  // Snapping rounds the whole position, not just the offset. The last step skips it so the
  // transform returns exactly to where it started, even from a fractional position.
  if (n.cold->param.z != 0 && k < 1) p = glm::round(p);
  TransformOf(n).SetLocalPosition(p);
}
void StartFloat(TweenNode& n, Random&) {
  n.from.x = n.cold->getter ? n.cold->getter() : 0.0f;
}
void ApplyFloat(TweenNode& n, float k) {
  if (n.setter) n.setter(n.from.x + (n.to.x - n.from.x) * k);
}

// Maps linear progress to eased progress; a curve wins over any ease kind.
float Eased(const TweenNode& n, float t) {
  if (n.hasCurve) return n.cold->curve.Evaluate(t);
  // The default ease is by far the most common; spare it the call.
  const Ease ease = n.GetEase();
  // This formula has to agree with kDefaultEase, or Unset would play a different ease here than
  // the one declared. Progress 0.5 gives 1 - 0.25 = 0.75.
  if (ease == Ease::Unset || ease == Ease::OutQuad) return 1 - (1 - t) * (1 - t);
  return EaseValue(ease, t);
}

void Apply(TweenNode& n, float t) {
  const float k = Eased(n, t);
  if (n.apply == ApplyFloat) {
    ApplyFloat(n, k);  // direct, so the commonest kind inlines
  } else {
    n.apply(n, k);
  }
}

}  // namespace

TweenSystem::TweenSystem(World& world) : WorldSystem(world) {}
TweenSystem::~TweenSystem() = default;

void TweenSystem::OnStage(FrameStage stage) {
  if (stage != FrameStage::Tweens) return;
  const Time& time = GetWorld().GetTime();
  Update(time.DeltaTime(), time.UnscaledDeltaTime());
}

// Release raises the generation, so a handle to an earlier use of the slot fails here. A Done node
// still resolves until the sweep, which lets its duration be read in the meantime.
TweenNode* TweenSystem::Resolve(uint32_t index, uint32_t generation) const {
  if (index >= _count) return nullptr;
  TweenNode& n = NodeAt(index);
  if (n.generation != generation || n.state == TweenNode::State::Free) return nullptr;
  return &n;
}

uint32_t TweenSystem::Allocate(TweenNode::Kind kind) {
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    // A new block is needed whenever the count reaches a multiple of kBlockSize; the mask relies
    // on that being a power of two. Blocks stay put as the pool grows, so node references survive
    // callbacks that create tweens.
    if ((_count & (kBlockSize - 1)) == 0) {
      _blocks.push_back(std::make_unique<TweenNode[]>(kBlockSize));
      _coldBlocks.push_back(std::make_unique<TweenNodeCold[]>(kBlockSize));
      for (uint32_t i = 0; i < kBlockSize; ++i) _blocks.back()[i].cold = &_coldBlocks.back()[i];
    }
    index = _count++;
  }
  // Resets the flags and clocks a reused slot may carry. from, to and param keep old values, so
  // the factory or start function must write the ones its apply function reads. Callbacks, items
  // and references were already cleared by Release.
  TweenNode& n = NodeAt(index);
  n.state = TweenNode::State::Active;
  n.kind = kind;
  n.SetEase(Ease::Unset);
  n.unscaled = n.paused = n.started = n.completed = false;
  n.stepping = n.completeRequested = n.hasCurve = n.hasSubject = n.hasTarget = false;
  n.hasOnUpdate = false;
  n.parent = TweenNode::kNone;
  n.delay = n.duration = 0;
  n.elapsed = 0;
  n.cold->start = nullptr;
  n.apply = nullptr;
  n.subject = nullptr;
  n.cold->targetObject = nullptr;
  n.cold->end = n.cold->lastStart = 0;
  // Nodes later nested in a sequence enter here as well; Update drops them from the list once it
  // sees their parent.
  _roots.push_back(index);
  return index;
}

void TweenSystem::Release(uint32_t index) {
  TweenNode& n = NodeAt(index);
  // A nested node may be reached both through its sequence and through its own entry in _roots.
  // Returning here keeps its index from entering _free twice, which would give one slot to two
  // tweens.
  if (n.state == TweenNode::State::Free) return;
  n.state = TweenNode::State::Free;
  ++n.generation;
  // A sequence owns its nested nodes, so they are freed with it, to any depth.
  for (SequenceItem& item : n.cold->items) {
    if (item.node != SequenceItem::kCallback) Release(item.node);
  }
  n.cold->items.clear();
  n.cold->getter = nullptr;
  n.setter = nullptr;
  n.cold->onUpdate = nullptr;
  n.cold->onComplete = nullptr;
  n.cold->subjectRef.Reset();
  n.cold->target.Reset();
  _free.push_back(index);
}

// ref tells whether the owner still lives, while object is the address KillAll compares. A null
// ref removes the owner, so the tween no longer depends on one.
void TweenSystem::SetTargetOf(TweenNode& n, Referenceable* ref, Object* object) {
  n.hasTarget = ref != nullptr;
  n.cold->target.Reset(ref);
  n.cold->targetObject = ref ? object : nullptr;
}

// The owner guards the subject and is also the first target. SetTarget later replaces only the
// target, so the tween still stops when the subject's owner is destroyed. A negative duration
// becomes 0 and completes on the first step.
Tween TweenSystem::NewTween(float duration, TweenNode::StartFn start, TweenNode::ApplyFn apply,
                            void* subject, Referenceable* owner, Object* targetObject) {
  uint32_t index = Allocate(TweenNode::Kind::Tween);
  TweenNode& n = NodeAt(index);
  n.duration = std::max(0.0f, duration);
  n.cold->start = start;
  n.apply = apply;
  n.subject = subject;
  n.hasSubject = owner != nullptr;
  n.cold->subjectRef.Reset(owner);
  SetTargetOf(n, owner, targetObject);
  return Tween(this, index, n.generation);
}

Tween TweenSystem::NewTransformTween(Transform& transform, float duration, TweenNode::StartFn start,
                                     TweenNode::ApplyFn apply) {
  Object& object = transform.GetObject();
  return NewTween(duration, start, apply, &transform, &object, &object);
}

// The getter is read when the tween starts, so changes to the value before then are picked up.
Tween TweenSystem::Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                         float duration) {
  Tween t = NewTween(duration, StartFloat, ApplyFloat, nullptr, nullptr, nullptr);
  TweenNode& n = *t.Node();
  n.cold->getter = std::move(getter);
  n.setter = std::move(setter);
  n.to.x = to;
  return t;
}

Tween TweenSystem::Float(float from, float to, std::function<void(float)> setter, float duration) {
  // No start function is needed, since the caller supplies the starting value.
  Tween t = NewTween(duration, nullptr, ApplyFloat, nullptr, nullptr, nullptr);
  TweenNode& n = *t.Node();
  n.setter = std::move(setter);
  n.from.x = from;
  n.to.x = to;
  return t;
}

Tween TweenSystem::Position(Transform& transform, const glm::vec3& to, float duration) {
  Tween t = NewTransformTween(transform, duration, StartPosition, ApplyPosition);
  t.Node()->to = glm::vec4(to, 0);
  return t;
}

Tween TweenSystem::LocalPosition(Transform& transform, const glm::vec3& to, float duration) {
  Tween t = NewTransformTween(transform, duration, StartLocalPosition, ApplyLocalPosition);
  t.Node()->to = glm::vec4(to, 0);
  return t;
}

Tween TweenSystem::LocalJump(Transform& transform, const glm::vec3& to, float jumpPower, int jumps,
                             float duration) {
  Tween t = NewTransformTween(transform, duration, StartLocalPosition, ApplyLocalJump);
  t.Node()->to = glm::vec4(to, 0);
  t.Node()->cold->param = glm::vec4(jumpPower, static_cast<float>(std::max(1, jumps)), 0, 0);
  return t;
}

// The target becomes a quaternion and slerp takes the shorter arc, so 270 degrees about one axis
// from no rotation plays as 90 the other way, and whole turns are lost.
Tween TweenSystem::Rotation(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
  return Rotation(transform, Transform::EulerToQuat(eulerDegrees), duration);
}

Tween TweenSystem::Rotation(Transform& transform, const glm::quat& to, float duration) {
  Tween t = NewTransformTween(transform, duration, StartRotation, ApplyRotation);
  t.Node()->cold->toRotation = to;
  return t;
}

Tween TweenSystem::LocalRotation(Transform& transform, const glm::vec3& eulerDegrees,
                                 float duration) {
  return LocalRotation(transform, Transform::EulerToQuat(eulerDegrees), duration);
}

Tween TweenSystem::LocalRotation(Transform& transform, const glm::quat& to, float duration) {
  Tween t = NewTransformTween(transform, duration, StartLocalRotation, ApplyLocalRotation);
  t.Node()->cold->toRotation = to;
  return t;
}

Tween TweenSystem::LocalScale(Transform& transform, const glm::vec3& to, float duration) {
  Tween t = NewTransformTween(transform, duration, StartLocalScale, ApplyLocalScale);
  t.Node()->to = glm::vec4(to, 0);
  return t;
}

Tween TweenSystem::ScalePunch(Transform& transform, const glm::vec3& punch, float duration,
                              int vibrato, float elasticity) {
  Tween t = NewTransformTween(transform, duration, StartLocalScale, ApplyScalePunch);
  TweenNode& n = *t.Node();
  // Punch shapes its own swings over time, so the default ease would squeeze the early ones
  // together. A later SetEase still overrides this.
  n.SetEase(Ease::Linear);
  n.to = glm::vec4(punch, 0);
  n.cold->param = glm::vec4(static_cast<float>(vibrato), elasticity, 0, 0);
  return t;
}

Tween TweenSystem::PositionShake(Transform& transform, float duration, const glm::vec3& strength,
                                 int vibrato, float randomness, bool snapping, bool fadeOut) {
  Tween t = NewTransformTween(transform, duration, StartPositionShake, ApplyPositionShake);
  TweenNode& n = *t.Node();
  n.SetEase(Ease::Linear);
  n.to = glm::vec4(strength, 0);
  n.cold->param = glm::vec4(static_cast<float>(vibrato), randomness, snapping ? 1.0f : 0.0f,
                            fadeOut ? 1.0f : 0.0f);
  return t;
}

Sequence TweenSystem::CreateSequence() {
  uint32_t index = Allocate(TweenNode::Kind::Sequence);
  return Sequence(this, index, NodeAt(index).generation);
}

void TweenSystem::AddToSequence(uint32_t sequence, double start, const Tween& child, bool append) {
  TweenNode& s = NodeAt(sequence);
  // Both nodes must be without a parent and not yet started. As a nested sequence can't be built
  // on, a sequence can never end up inside itself.
  if (!Buildable(s) || child._system != this) return;
  TweenNode* c = Resolve(child._index, child._generation);
  if (!c || c == &s || !Buildable(*c) || c->elapsed > 0) return;
  c->parent = sequence;
  start = std::max(0.0, start);
  SequenceItem item;
  item.node = child._index;
  item.start = start;
  // upper_bound lands after equal starts, which keeps insertion order: start 1 added to 0, 1, 2
  // goes between 1 and 2.
  auto at = std::upper_bound(s.cold->items.begin(), s.cold->items.end(), start,
                             [](double t, const SequenceItem& i) { return t < i.start; });
  s.cold->items.insert(at, std::move(item));
  // The child's delay takes up timeline too: start 2, delay 0.5 and length 1 put the end at 3.5 or
  // later. The sum stays right because a nested child's delay and timeline can no longer change.
  s.cold->end = std::max(s.cold->end, start + c->delay + c->Length());
  // Join leaves lastStart alone, so several joins in a row all start beside the same item.
  if (append) s.cold->lastStart = start;
}

void TweenSystem::AddCallback(uint32_t sequence, double time, std::function<void()> fn) {
  TweenNode& s = NodeAt(sequence);
  if (!Buildable(s)) return;
  time = std::max(0.0, time);
  SequenceItem item;
  item.start = time;
  item.callback = std::move(fn);
  auto at = std::upper_bound(s.cold->items.begin(), s.cold->items.end(), time,
                             [](double t, const SequenceItem& i) { return t < i.start; });
  s.cold->items.insert(at, std::move(item));
  // Without this, a callback placed past the last tween would lie beyond the end and never be
  // reached.
  s.cold->end = std::max(s.cold->end, time);
}

void TweenSystem::Update(float deltaTime, float unscaledDeltaTime) {
  // Tweens made during this update wait for the next one.
  const size_t count = _roots.size();
  bool ended = false;
  // Setters and callbacks may add tweens and reallocate _roots, so entries are read by index
  // rather than through an iterator.
  for (size_t i = 0; i < count; ++i) {
    TweenNode& n = NodeAt(_roots[i]);
    if (n.state != TweenNode::State::Active || n.parent != TweenNode::kNone) {
      ended = true;
      continue;
    }
    if (n.paused) continue;
    // The clock includes the delay: with a delay of 1, an elapsed time of 1.25 is position 0.25.
    // Paused nodes never get here, so their delay stands still too.
    n.elapsed += n.unscaled ? unscaledDeltaTime : deltaTime;
    double position = n.elapsed - n.delay;
    if (position < 0) continue;
    // Each condition rules out work only StepRoot does: starting, reporting, completing or
    // stopping for a lost object. The duration test also keeps the division below from dividing by
    // zero.
    if (n.kind == TweenNode::Kind::Tween && n.started && !n.hasOnUpdate &&
        position + kEpsilon < n.duration && n.Alive()) {
      // A running tween in mid-flight with nothing to report: just apply it.
      Apply(n, static_cast<float>(position / n.duration));
      continue;
    }
    StepRoot(n, position);
    ended |= n.state != TweenNode::State::Active;
  }
  if (!ended) return;
  size_t kept = 0;
  for (size_t i = 0; i < _roots.size(); ++i) {
    uint32_t index = _roots[i];
    TweenNode& n = NodeAt(index);
    // Leaves the list without being released, because its sequence still plays it and will free
    // it.
    if (n.parent != TweenNode::kNone && n.state != TweenNode::State::Free) continue;
    if (n.state == TweenNode::State::Active) {
      _roots[kept++] = index;
    } else {
      Release(index);
    }
  }
  _roots.resize(kept);
}

// While stepping is set, Kill with complete only records a request. The walk then unwinds and the
// jump to the end happens here, so a root is not replayed from inside its own callback.
void TweenSystem::StepRoot(TweenNode& n, double position) {
  n.stepping = true;
  PlayRoot(n, position);
  if (n.completeRequested && n.state == TweenNode::State::Active) {
    n.completeRequested = false;
    PlayRoot(n, n.Length());
  }
  n.stepping = false;
}

void TweenSystem::PlayRoot(TweenNode& n, double position) {
  if (n.kind == TweenNode::Kind::Tween) {
    PlayTween(n, n, position);
  } else {
    PlaySequence(n, n, position);
  }
}

bool TweenSystem::Buildable(const TweenNode& n) {
  return n.state == TweenNode::State::Active && !n.started && n.parent == TweenNode::kNone;
}

// False once a callback has killed the root or asked it to complete; the walk must then stop
// before it touches further items.
static bool StillRunning(const TweenNode& root) {
  return root.state == TweenNode::State::Active && !root.completeRequested;
}

// Returns whether the walk may go on. A root is marked Done before onComplete runs, so the handler
// sees it as ended and a Kill from there does nothing.
bool TweenSystem::Finish(TweenNode& root, TweenNode& n, bool done) {
  if (n.hasOnUpdate) {
    n.cold->onUpdate();
    if (!StillRunning(root)) return false;
  }
  if (!done) return true;
  n.completed = true;
  if (&n == &root) n.state = TweenNode::State::Done;
  if (n.cold->onComplete) n.cold->onComplete();
  return &n == &root || StillRunning(root);
}

// Its object is gone: stop without touching it or calling anyone. A nested item just
// drops out and its sequence goes on.
static bool StopQuietly(TweenNode& root, TweenNode& n) {
  n.completed = true;
  if (&n == &root) n.state = TweenNode::State::Done;
  return &n != &root;
}

bool TweenSystem::PlayTween(TweenNode& root, TweenNode& n, double local) {
  if (n.completed) return true;
  // Checked before the start function, which would otherwise read a transform that is gone.
  if (!n.Alive()) return StopQuietly(root, n);
  if (!n.started) {
    n.started = true;
    if (n.cold->start) n.cold->start(n, GetWorld().GetRandom());
  }
  // A zero duration is done at once, before the division. Landing within kEpsilon of the end gives
  // exactly 1, so the final value is not left slightly short.
  const bool done = local + kEpsilon >= n.duration;
  const float t = done ? 1.0f : static_cast<float>(local / n.duration);
  Apply(n, t);
  return Finish(root, n, done);
}

bool TweenSystem::PlaySequence(TweenNode& root, TweenNode& s, double local) {
  if (s.completed) return true;
  if (!s.Alive()) return StopQuietly(root, s);
  s.started = true;
  const bool done = local + kEpsilon >= s.cold->end;
  const double target = done ? s.cold->end : local;
  // Walk the events up to the target one moment at a time, so callbacks and the tweens
  // between them happen in time order however far one update jumps.
  size_t guard = 4 * s.cold->items.size() + 8;
  // Take a tween over 0 to 1, a callback at 0.5 and one jump past the end: the steps are 0, 0.5
  // and 1, so the callback sees the tween half way. The guard bounds the loop should an event stay
  // pending after its step.
  for (double e = NextEvent(s, target); e <= target && guard-- > 0; e = NextEvent(s, target)) {
    if (!Advance(root, s, e)) return false;
  }
  if (!Advance(root, s, target)) return false;
  return Finish(root, s, done);
}

// Brings each item due by `time` up to date, in start order. Nested nodes take their time from the
// sequence alone; their own paused and unscaled flags are not read.
bool TweenSystem::Advance(TweenNode& root, TweenNode& s, double time) {
  for (size_t i = 0; i < s.cold->items.size(); ++i) {
    // The reference stays valid across callbacks because a started sequence accepts no new items.
    SequenceItem& item = s.cold->items[i];
    if (item.start > time + kEpsilon) break;
    if (item.node == SequenceItem::kCallback) {
      if (item.fired) continue;
      // Set before the call, so a later pass can't fire the callback again, even if this one cuts
      // the walk short.
      item.fired = true;
      if (item.callback) {
        item.callback();
        if (!StillRunning(root)) return false;
      }
      continue;
    }
    TweenNode& c = NodeAt(item.node);
    if (c.completed) continue;
    const double begin = item.start + c.delay;
    if (time + kEpsilon < begin) continue;
    const double length = c.Length();
    // Sequence time becomes the child's own time, held to its length. With start 1, delay 0.5 and
    // length 2, time 2 gives 0.5 and time 4 gives 2.
    const double local = time + kEpsilon >= begin + length ? length : std::max(0.0, time - begin);
    const bool ok =
        c.kind == TweenNode::Kind::Tween ? PlayTween(root, c, local) : PlaySequence(root, c, local);
    if (!ok) return false;
  }
  return true;
}

// Finds the earliest moment up to `limit` at which something is pending: an unfired callback, a
// child's start or finish, or an event inside a running nested sequence.
double TweenSystem::NextEvent(const TweenNode& s, double limit) const {
  double best = kNever;
  for (const SequenceItem& item : s.cold->items) {
    if (item.start > limit + kEpsilon) break;
    if (item.node == SequenceItem::kCallback) {
      if (!item.fired) best = std::min(best, item.start);
      continue;
    }
    const TweenNode& c = NodeAt(item.node);
    if (c.completed) continue;
    const double begin = item.start + c.delay;
    if (!c.started) {
      if (begin <= limit + kEpsilon) best = std::min(best, begin);
      continue;
    }
    if (c.kind == TweenNode::Kind::Sequence) {
      // The nested sequence counts from its own begin, so the limit is shifted in and the result
      // back out: begin 2 and an inner event at 0.5 give 2.5.
      double inner = NextEvent(c, limit - begin);
      if (inner != kNever) best = std::min(best, begin + inner);
    }
    const double finish = begin + c.Length();
    if (finish <= limit + kEpsilon) best = std::min(best, finish);
  }
  // An event up to kEpsilon past the limit counts as due but is pulled back to it, or the caller's
  // `e <= target` test would reject it.
  return best <= limit + kEpsilon ? std::min(best, limit) : kNever;
}

void TweenSystem::Kill(TweenNode& n, bool complete) {
  if (n.state != TweenNode::State::Active || n.parent != TweenNode::kNone) return;
  if (!complete) {
    // The slot is not freed here, because a walk further up the call stack may still hold the
    // node; the sweep in Update does it.
    n.state = TweenNode::State::Done;
    return;
  }
  if (n.stepping) {
    // Called from one of its own callbacks: finish once the current step unwinds.
    n.completeRequested = true;
    return;
  }
  n.stepping = true;
  // Plays from the current state to the end, skipping any remaining delay. A tween that never
  // started runs its start function first.
  PlayRoot(n, n.Length());
  n.stepping = false;
  // Ends the node even if a callback cut the final walk short.
  n.state = TweenNode::State::Done;
}

int TweenSystem::KillAll(const Object& target, bool complete) {
  int killed = 0;
  // Fixed before the loop, so tweens created by completion callbacks are not killed as well.
  const size_t count = _roots.size();
  for (size_t i = 0; i < count; ++i) {
    TweenNode& n = NodeAt(_roots[i]);
    if (n.state != TweenNode::State::Active || n.parent != TweenNode::kNone) continue;
    // The reference check keeps a new object at a destroyed one's address from matching its
    // leftover tweens.
    if (!n.hasTarget || n.cold->targetObject != &target || !n.cold->target.GetBase()) continue;
    Kill(n, complete);
    ++killed;
  }
  return killed;
}

// Reaches the tweens of the whole object, not just those whose target is this component.
int TweenSystem::KillAll(const Component& target, bool complete) {
  return KillAll(target.GetObject(), complete);
}

// A nested node keeps its Active state after finishing, so completed is tested too, and each
// enclosing sequence must still be running.
bool TweenSystem::IsActive(const TweenNode& n) const {
  for (const TweenNode* at = &n;; at = &NodeAt(at->parent)) {
    if (at->state != TweenNode::State::Active || at->completed) return false;
    if (at->parent == TweenNode::kNone) return true;
  }
}

// Counts a sequence once, whatever it holds, and includes paused and delayed roots.
size_t TweenSystem::ActiveCount() const {
  size_t active = 0;
  for (uint32_t index : _roots) {
    const TweenNode& n = NodeAt(index);
    if (n.state == TweenNode::State::Active && n.parent == TweenNode::kNone) ++active;
  }
  return active;
}

}  // namespace engine
