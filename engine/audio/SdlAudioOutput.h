#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

// The sound device through SDL: the mixer runs in SDL's audio callback, on its thread.
class SdlAudioOutput final : public AudioOutput {
 public:
  // Null, with the reason in `error`, when there is no usable device.
  static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
  ~SdlAudioOutput() override;

  void Start(SoftwareMixer& mixer) override;
  void Stop() override;
  std::string_view Name() const override { return "sdl"; }

 private:
  SdlAudioOutput() = default;
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t _device = 0;
  std::atomic<SoftwareMixer*> _mixer{nullptr};
};

}  // namespace engine
