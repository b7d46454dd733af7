/*
 * Keeps the world's backend pointer non-null, swapping a null argument for the silent backend,
 * because Play and Backend dereference it unchecked.
 */
#include "engine/haptics/HapticsSystem.h"

#include "engine/haptics/NoHaptics.h"

namespace engine {

HapticsSystem::HapticsSystem(World& world)
    : WorldSystem(world), _backend(std::make_unique<NoHaptics>()) {}

HapticsSystem::~HapticsSystem() = default;

void HapticsSystem::SetBackend(std::unique_ptr<HapticsBackend> backend) {
  _backend = backend ? std::move(backend) : std::make_unique<NoHaptics>();
}

}  // namespace engine
