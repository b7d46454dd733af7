/*
 * Keeps a component in the animation system's list while it is enabled, and lets it step out and
 * back without being disabled.
 */
#include "engine/anim/AnimationComponent.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"

namespace engine {

void AnimationComponent::OnEnable() {
  System().Add(*this);
}

void AnimationComponent::OnDisable() {
  System().Remove(*this);
}

void AnimationComponent::PauseAdvancing() {
  System().Remove(*this);
}

void AnimationComponent::ResumeAdvancing() {
  // A component disabled while paused stays out; enabling adds it again.
  if (IsActiveAndEnabled()) System().Add(*this);
}

AnimationSystem& AnimationComponent::System() const {
  return GetWorld().System<AnimationSystem>();
}

}  // namespace engine
