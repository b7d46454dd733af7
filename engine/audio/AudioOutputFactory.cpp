#include "engine/audio/AudioOutputFactory.h"

#include <string>

#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioOutput> CreateAudioOutput(bool headless) {
  if (headless) return std::make_unique<NullAudioOutput>();
  std::string error;
  if (auto device = SdlAudioOutput::Open(error)) return device;
  Log::Info("audio: no sound device (" + error + "), playing silent");
  return std::make_unique<NullAudioOutput>();
}

}  // namespace engine
