/*
 * Switches groups of props on up to a given step and keeps this object at the pose of a follower.
 * Awake hides the groups, so a ShowStep made before it would be undone. ShowStep then sets each
 * group's state and hands newly shown ones to PopIn if asked, while LateUpdate copies the pose
 * each frame.
 */
#include "game/presentation/UpgradeScenery.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UpgradeScenery)

void UpgradeScenery::Visit(engine::Fields& f) {
  f("_steps", _steps);
  f("_followers", _followers);
  f("_popInDuration", _popInDuration);
  f("_popInEase", _popInEase);
}

void UpgradeScenery::CheckContent(const ContentReport& report) const {
  if (_steps.empty()) report("_steps", "expected one group of props per upgrade step");
  for (size_t i = 0; i < _steps.size(); ++i) {
    // Steps are numbered from 1 in the message, so index 0 is reported as step 1.
    if (!_steps[i]) report("_steps", "step " + std::to_string(i + 1) + " names no object");
  }
  if (_popInDuration < 0) report("_popInDuration", "expected 0 or more");
}

void UpgradeScenery::Awake() {
  RegisterInstance();
  // Nothing bought until the upgrade panel says otherwise.
  for (auto& group : _steps) {
    if (group) group->SetActive(false);
  }
}

void UpgradeScenery::OnDestroy() {
  UnregisterInstance();
}

void UpgradeScenery::LateUpdate() {
  for (const auto& follower : _followers) {
    // The first active follower in list order wins; with none active the last pose is kept.
    if (!follower || !follower->ActiveInHierarchy()) continue;
    const engine::Transform& at = follower->GetTransform();
    GetTransform().SetPosition(at.Position());
    GetTransform().SetRotation(at.Rotation());
    return;
  }
}

void UpgradeScenery::ShowStep(int step, bool popIn) {
  // With 3 groups, step 5 becomes 3 and step -1 becomes 0; step 2 then shows indices 0 and 1.
  _shownStep = std::clamp(step, 0, StepCount());
  for (int i = 0; i < StepCount(); ++i) {
    engine::Object* group = _steps[static_cast<size_t>(i)].Get();
    if (!group) continue;
    const bool shown = i < _shownStep;
    // Read before SetActive, which would hide the difference; groups already on do not pop again.
    const bool appears = shown && !group->ActiveSelf();
    group->SetActive(shown);
    if (appears && popIn) PopIn(*group);
  }
}

void UpgradeScenery::PopIn(engine::Object& group) {
  engine::Transform& t = group.GetTransform();
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  tweens.KillAll(group, true);  // a pop still running ends at the group's own scale
  // Taken after the kill and before the shrink, otherwise a half-grown or tiny scale would become
  // the target.
  const glm::vec3 scale = t.LocalScale();
  t.SetLocalScale(glm::vec3(0.01f));
  tweens.LocalScale(t, scale, _popInDuration).SetEase(_popInEase);
}

}  // namespace game
