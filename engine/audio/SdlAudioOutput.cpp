/*
 * Opens an SDL playback device in the mixer's own format and fills its buffers from the callback.
 * The device stays paused after Open; Start publishes the mixer and unpauses, and Stop withdraws
 * it. The atomic mixer pointer is shared with the audio thread, where null means silence.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoftwareMixer.h"

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
  SDL_AudioSpec want{};
  want.freq = AudioClip::SampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = SoftwareMixer::Channels;
  want.samples = 512;  // about 12 ms: short enough for taps to feel immediate
  want.callback = &SdlAudioOutput::Callback;
  // SDL keeps this raw pointer; the object lives on the heap, so returning the unique_ptr does not
  // move it.
  want.userdata = out.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device wants.
  out->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (out->_device == 0) {
    error = SDL_GetError();
    // The destructor does nothing for device id 0, so the init above must be undone here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (_device == 0) return;
  SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Start(SoftwareMixer& mixer) {
  _mixer.store(&mixer);
  SDL_PauseAudioDevice(_device, 0);
}

void SdlAudioOutput::Stop() {
  // Holding the device lock waits out a callback in progress.
  SDL_LockAudioDevice(_device);
  // Cleared under the lock, so no callback uses the mixer once Stop has returned.
  _mixer.store(nullptr);
  SDL_UnlockAudioDevice(_device);
  SDL_PauseAudioDevice(_device, 1);
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
  SoftwareMixer* mixer = static_cast<SdlAudioOutput*>(self)->_mixer.load();
  if (!mixer) {
    std::memset(stream, 0, static_cast<size_t>(bytes));
    return;
  }
  // A stereo float frame takes 8 bytes, so 4096 bytes are 512 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * SoftwareMixer::Channels);
  mixer->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
