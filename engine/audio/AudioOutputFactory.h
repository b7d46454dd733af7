#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

// The sound device, or the null output when headless or when no device opens (said once in
// the log; the game plays on, silent).
std::unique_ptr<AudioOutput> CreateAudioOutput(bool headless);

// The same, with the device opened in the background (see DeferredAudioOutput).
std::unique_ptr<AudioOutput> CreateAudioOutputInBackground(bool headless);

// The null output standing in for a device that did not open, for the reason given.
std::unique_ptr<AudioOutput> SilentAudioOutput(const std::string& why);

}  // namespace engine
