/*
 * Looks up the pooled node behind a handle's index and generation on each call, then reads or
 * changes it. With a stale or empty handle, getters return false or 0 and the other calls do
 * nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

TweenNode* Tween::Node() const {
  return _system ? _system->Resolve(_index, _generation) : nullptr;
}

bool Tween::IsActive() const {
  TweenNode* n = Node();
  return n && _system->IsActive(*n);
}

bool Tween::IsPlaying() const {
  TweenNode* n = Node();
  return n && _system->IsActive(*n) && !n->paused;
}

float Tween::Duration() const {
  TweenNode* n = Node();
  return n ? static_cast<float>(n->Length()) : 0.0f;
}

float Tween::Delay() const {
  TweenNode* n = Node();
  return n ? n->delay : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenNode* n = Node()) {
    n->SetEase(ease);
    // Eased prefers the curve while this flag is set, so leaving it on would hide the new ease.
    n->hasCurve = false;
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (TweenNode* n = Node()) {
    n->cold->curve = curve;
    n->hasCurve = true;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenNode* n = Node();
  // elapsed includes the delay, so changing it once time has run would make the tween jump.
  // Negative seconds become 0.
  if (n && TweenSystem::Buildable(*n) && n->elapsed == 0) n->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (TweenNode* n = Node()) n->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (TweenNode* n = Node()) TweenSystem::SetTargetOf(*n, target, target);
  return *this;
}

Tween& Tween::SetTarget(Component* target) {
  if (TweenNode* n = Node()) {
    // The component's lifetime bounds the tween's, while its object is what KillAll compares.
    TweenSystem::SetTargetOf(*n, target, target ? &target->GetObject() : nullptr);
  }
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (TweenNode* n = Node()) {
    // Finish calls onUpdate on the strength of this flag alone, so an empty function has to clear
    // it.
    n->hasOnUpdate = static_cast<bool>(fn);
    n->cold->onUpdate = std::move(fn);
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (TweenNode* n = Node()) n->cold->onComplete = std::move(fn);
  return *this;
}

void Tween::Pause() {
  if (TweenNode* n = Node()) n->paused = true;
}

void Tween::Play() {
  if (TweenNode* n = Node()) n->paused = false;
}

void Tween::Kill(bool complete) {
  if (TweenNode* n = Node()) _system->Kill(*n, complete);
}

}  // namespace engine
