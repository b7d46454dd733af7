#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class Transform;

// Anything with a colour: materials, images, text labels.
template <class T>
concept ColorProperty = requires(T& t, const Color& c) {
  { t.GetColor() } -> std::convertible_to<Color>;
  t.SetColor(c);
};
// A canvas group's opacity.
template <class T>
concept AlphaProperty = requires(T& t, float a) {
  { t.Alpha() } -> std::convertible_to<float>;
  t.SetAlpha(a);
};
// A UI rectangle's anchored position.
template <class T>
concept AnchoredPositionProperty = requires(T& t, glm::vec3 p) {
  { t.AnchoredPosition3D() } -> std::convertible_to<glm::vec3>;
  t.SetAnchoredPosition3D(p);
};
// A slider's value.
template <class T>
concept SliderProperty = requires(T& t, float v) {
  { t.Value() } -> std::convertible_to<float>;
  t.SetValue(v);
};

// The world's tweens and sequences, advanced at the tween stage of every frame. Tweens
// start from the value their property has when they start (after their delay), report
// completion only from the update, and live in a pool, so a steady frame allocates
// nothing. Tweens of a transform or component belong to its object (see
// Tween::SetTarget) and stop quietly when it is destroyed.
class TweenSystem final : public WorldSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem() override;

  void OnStage(FrameStage stage) override;
  // One tween update: game-time tweens advance by deltaTime, unscaled ones by the other.
  void Update(float deltaTime, float unscaledDeltaTime);

  // Any float through a getter and a setter.
  Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to,
              float duration);
  // Any float from a fixed start.
  Tween Float(float from, float to, std::function<void(float)> setter, float duration);

  Tween Position(Transform& transform, const glm::vec3& to, float duration);
  Tween LocalPosition(Transform& transform, const glm::vec3& to, float duration);
  // Hops to a local position, `jumps` times, each `jumpPower` high along the local up.
  Tween LocalJump(Transform& transform, const glm::vec3& to, float jumpPower, int jumps,
                  float duration);
  // Rotations take the shortest way; Euler targets are degrees.
  Tween Rotation(Transform& transform, const glm::vec3& eulerDegrees, float duration);
  Tween Rotation(Transform& transform, const glm::quat& to, float duration);
  Tween LocalRotation(Transform& transform, const glm::vec3& eulerDegrees, float duration);
  Tween LocalRotation(Transform& transform, const glm::quat& to, float duration);
  Tween LocalScale(Transform& transform, const glm::vec3& to, float duration);
  // Pushes the local scale by `punch` and springs back to the start, `vibrato`
  // oscillations, swinging back beyond the start by at most elasticity (0..1) x punch.
  // Linear unless given an ease.
  Tween ScalePunch(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                   float elasticity = 1);
  // Shakes the local position within `strength` per axis and returns to the start.
  // `randomness` (degrees, 0..180) bounds how far each direction turns from the
  // opposite of the previous one. Linear unless given an ease.
  Tween PositionShake(Transform& transform, float duration, const glm::vec3& strength,
                      int vibrato = 10, float randomness = 90, bool snapping = false,
                      bool fadeOut = true);

  // Colour of a material, image or text label. A component subject is the target.
  template <ColorProperty C>
  Tween Tint(C& subject, const Color& to, float duration);
  // Opacity of a canvas group.
  template <AlphaProperty C>
  Tween Opacity(C& group, float to, float duration);
  template <AnchoredPositionProperty C>
  Tween AnchoredPosition(C& rect, const glm::vec3& to, float duration);
  template <SliderProperty C>
  Tween SliderValue(C& slider, float to, float duration);

  // A new, empty sequence; it plays from the next update.
  Sequence CreateSequence();

  // Kills every running tween and sequence whose target is `target` (not those nested in
  // a sequence, which belong to it). Returns how many.
  int KillAll(const Object& target, bool complete = false);
  int KillAll(const Component& target, bool complete = false);

  // Running tweens and sequences, nested ones not counted.
  size_t ActiveCount() const;
  // Slots ever made; grows only when more tweens run at once than ever before.
  size_t PoolSize() const { return _count; }

 private:
  friend class Tween;
  friend class Sequence;
  static constexpr uint32_t kBlockBits = 8;
  static constexpr uint32_t kBlockSize = 1u << kBlockBits;

  TweenNode& NodeAt(uint32_t index) const {
    return _blocks[index >> kBlockBits][index & (kBlockSize - 1)];
  }
  TweenNode* Resolve(uint32_t index, uint32_t generation) const;
  uint32_t Allocate(TweenNode::Kind kind);
  void Release(uint32_t index);
  Tween NewTween(float duration, TweenNode::StartFn start, TweenNode::ApplyFn apply, void* subject,
                 Referenceable* owner, Object* targetObject);
  Tween NewTransformTween(Transform& transform, float duration, TweenNode::StartFn start,
                          TweenNode::ApplyFn apply);
  static void SetTargetOf(TweenNode& node, Referenceable* ref, Object* object);
  // A float property of a component read and written through its member functions.
  template <class C, auto Get, auto Set>
  Tween MemberFloat(C& subject, float to, float duration);

  void Kill(TweenNode& node, bool complete);
  void StepRoot(TweenNode& node, double position);
  void PlayRoot(TweenNode& node, double position);
  bool PlayTween(TweenNode& root, TweenNode& node, double local);
  bool PlaySequence(TweenNode& root, TweenNode& node, double local);
  bool Advance(TweenNode& root, TweenNode& sequence, double time);
  double NextEvent(const TweenNode& sequence, double limit) const;
  bool Finish(TweenNode& root, TweenNode& node, bool done);

  static bool Buildable(const TweenNode& node);
  void AddToSequence(uint32_t sequence, double start, const Tween& child, bool append);
  void AddCallback(uint32_t sequence, double time, std::function<void()> fn);
  bool IsActive(const TweenNode& node) const;

  std::vector<std::unique_ptr<TweenNode[]>> _blocks;
  std::vector<std::unique_ptr<TweenNodeCold[]>> _coldBlocks;
  uint32_t _count = 0;
  std::vector<uint32_t> _free;
  std::vector<uint32_t> _roots;  // in creation order
};

template <ColorProperty C>
Tween TweenSystem::Tint(C& subject, const Color& to, float duration) {
  Referenceable* owner = nullptr;
  Object* object = nullptr;
  if constexpr (std::derived_from<C, Component>) {
    owner = &subject;
    object = &subject.GetObject();
  }
  Tween t = NewTween(
      duration,
      [](TweenNode& n, Random&) {
        n.from = Color(static_cast<C*>(n.subject)->GetColor()).ToVec4();
      },
      [](TweenNode& n, float k) {
        static_cast<C*>(n.subject)->SetColor(Color::FromVec4(n.from + (n.to - n.from) * k));
      },
      &subject, owner, object);
  t.Node()->to = to.ToVec4();
  return t;
}

template <AlphaProperty C>
Tween TweenSystem::Opacity(C& group, float to, float duration) {
  return MemberFloat<C, &C::Alpha, &C::SetAlpha>(group, to, duration);
}

template <AnchoredPositionProperty C>
Tween TweenSystem::AnchoredPosition(C& rect, const glm::vec3& to, float duration) {
  static_assert(std::derived_from<C, Component>);
  Tween t = NewTween(
      duration,
      [](TweenNode& n, Random&) {
        n.from = glm::vec4(glm::vec3(static_cast<C*>(n.subject)->AnchoredPosition3D()), 0);
      },
      [](TweenNode& n, float k) {
        static_cast<C*>(n.subject)->SetAnchoredPosition3D(glm::vec3(n.from + (n.to - n.from) * k));
      },
      &rect, &rect, &rect.GetObject());
  t.Node()->to = glm::vec4(to, 0);
  return t;
}

template <SliderProperty C>
Tween TweenSystem::SliderValue(C& slider, float to, float duration) {
  return MemberFloat<C, &C::Value, &C::SetValue>(slider, to, duration);
}

template <class C, auto Get, auto Set>
Tween TweenSystem::MemberFloat(C& subject, float to, float duration) {
  static_assert(std::derived_from<C, Component>);
  Tween t = NewTween(
      duration, [](TweenNode& n, Random&) { n.from.x = (static_cast<C*>(n.subject)->*Get)(); },
      [](TweenNode& n, float k) {
        (static_cast<C*>(n.subject)->*Set)(n.from.x + (n.to.x - n.from.x) * k);
      },
      &subject, &subject, &subject.GetObject());
  t.Node()->to.x = to;
  return t;
}

}  // namespace engine
