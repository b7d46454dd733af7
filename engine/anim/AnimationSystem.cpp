/*
 * Steps the listed components once per animation stage, each with scaled or unscaled time.
 * Components may come and go during a step, so removal then only nulls the entry and the list is
 * compacted once the step is over. It also remembers which content faults have been reported.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/AnimationComponent.h"
#include "engine/data/AssetStore.h"

namespace engine {

void AnimationSystem::Add(AnimationComponent& c) {
  // Enabling and resuming can both add the same component; a second entry would advance it twice
  // per frame.
  if (std::find(_components.begin(), _components.end(), &c) == _components.end()) {
    _components.push_back(&c);
  }
}

void AnimationSystem::Remove(AnimationComponent& c) {
  auto it = std::find(_components.begin(), _components.end(), &c);
  if (it == _components.end()) return;
  // Erasing during the step would shift later entries under the running index and skip one.
  if (_stepping) {
    *it = nullptr;
    _holes = true;
  } else {
    _components.erase(it);
  }
}

void AnimationSystem::OnStage(FrameStage stage) {
  if (stage != FrameStage::Animation) return;
  const Time& time = GetWorld().GetTime();
  _stepping = true;
  // Components enabled during the step start moving next frame.
  const size_t count = _components.size();
  for (size_t i = 0; i < count; ++i) {
    // Read by index, because Advance may add components and reallocate the vector.
    AnimationComponent* c = _components[i];
    if (c) c->Advance(c->UnscaledTime() ? time.UnscaledDeltaTime() : time.DeltaTime());
  }
  _stepping = false;
  if (_holes) {
    std::erase(_components, nullptr);
    _holes = false;
  }
}

bool AnimationSystem::ShouldReport(const void* asset, int index) {
  auto key = std::make_pair(asset, index);
  if (std::find(_reported.begin(), _reported.end(), key) != _reported.end()) return false;
  _reported.push_back(key);
  return true;
}

void AnimationSystem::Report(ContentError error) {
  GetWorld().Assets().Report(std::move(error));
}

}  // namespace engine
