#pragma once
#include <memory>

#include "engine/core/World.h"
#include "engine/haptics/HapticsBackend.h"

namespace engine {

// A world's way to the vibration device. It has no backend but "none" until the host (or a
// test) gives it one.
class HapticsSystem final : public WorldSystem {
 public:
  explicit HapticsSystem(World& world);
  ~HapticsSystem() override;

  void SetBackend(std::unique_ptr<HapticsBackend> backend);
  HapticsBackend& Backend() const { return *_backend; }
  void Play(HapticTypes type) { _backend->Play(type); }

 private:
  std::unique_ptr<HapticsBackend> _backend;
};

}  // namespace engine
