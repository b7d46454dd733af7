#pragma once
#include <memory>

#include "engine/haptics/HapticsBackend.h"

namespace engine {

// Controller rumble when a controller is present, otherwise nothing (always so headless).
std::unique_ptr<HapticsBackend> CreateHapticsBackend(bool headless);

}  // namespace engine
