#include "engine/audio/AudioOutputFactory.h"

#include <SDL.h>

#include "engine/audio/DeferredAudioOutput.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioOutput> SilentAudioOutput(const std::string& why) {
  Log::Info("audio: no sound device (" + why + "), playing silent");
  return std::make_unique<NullAudioOutput>();
}

std::unique_ptr<AudioOutput> CreateAudioOutput(bool headless) {
  if (headless) return std::make_unique<NullAudioOutput>();
  std::string error;
  // Open leaves its reason in the string when it returns null, and that reason goes to the log.
  if (auto device = SdlAudioOutput::Open(error)) return device;
  return SilentAudioOutput(error);
}

std::unique_ptr<AudioOutput> CreateAudioOutputInBackground(bool headless) {
  if (headless) return std::make_unique<NullAudioOutput>();
  return std::make_unique<DeferredAudioOutput>(
      [](std::string& error) -> std::unique_ptr<AudioOutput> {
        auto device = SdlAudioOutput::Open(error);
        // The opening thread is not one SDL started: its per-thread state (the error
        // text) stays allocated past the thread's end unless dropped here.
        SDL_TLSCleanup();
        return device;
      });
}

}  // namespace engine
