#pragma once
#include <memory>

#include "engine/audio/AudioOutput.h"

namespace engine {

// The sound device, or the null output when headless or when no device opens (said once in
// the log; the game plays on, silent).
std::unique_ptr<AudioOutput> CreateAudioOutput(bool headless);

}  // namespace engine
