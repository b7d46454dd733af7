#pragma once
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/ContentError.h"

namespace engine {

class AnimationComponent;

// Advances every enabled animator and clip player at FrameStage::Animation, and reports
// each content fault of a clip once rather than every frame.
class AnimationSystem final : public WorldSystem {
 public:
  explicit AnimationSystem(World& world) : WorldSystem(world) {}
  void OnStage(FrameStage stage) override;

  // True the first time for this (asset, index); the caller then builds and reports it.
  bool ShouldReport(const void* asset, int index);
  void Report(ContentError error);

 private:
  friend class AnimationComponent;
  void Add(AnimationComponent& c);
  void Remove(AnimationComponent& c);

  std::vector<AnimationComponent*> _components;  // null where removed mid-step
  bool _stepping = false;
  bool _holes = false;
  std::vector<std::pair<const void*, int>> _reported;
};

}  // namespace engine
