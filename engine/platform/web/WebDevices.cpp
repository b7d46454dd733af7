// The browser build's devices, in place of the desktop's SDL ones.
#include <string>

#include "engine/audio/AudioOutputFactory.h"
#include "engine/core/Log.h"
#include "engine/haptics/HapticsBackendFactory.h"
#include "engine/haptics/NoHaptics.h"
#include "engine/platform/web/WebAudioOutput.h"
#include "engine/platform/web/WebHaptics.h"

namespace engine {

std::unique_ptr<AudioOutput> CreateAudioOutput(bool headless) {
  if (headless) return std::make_unique<NullAudioOutput>();
  std::string error;
  if (auto out = WebAudioOutput::Open(error)) return out;
  Log::Info("audio: no sound (" + error + "), playing silent");
  return std::make_unique<NullAudioOutput>();
}

// The page opens its sound without a probe, and the game has no threads here.
std::unique_ptr<AudioOutput> CreateAudioOutputInBackground(bool headless) {
  return CreateAudioOutput(headless);
}

// A browser without vibration never gets it: the settings hide their switch there.
std::unique_ptr<HapticsBackend> CreateHapticsBackend(bool headless) {
  if (headless) return std::make_unique<NoHaptics>();
  if (auto haptics = WebHaptics::Open()) return haptics;
  return std::make_unique<NoHaptics>(false);
}

}  // namespace engine
