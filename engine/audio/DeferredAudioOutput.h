#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Opens the sound device on a thread of its own: probing a device can take a tenth of a
// second, which would otherwise stand before the first frame. Until the device is there
// nothing pulls the mixer, so sounds played early wait in it and are heard whole once it
// opens. Without a device it plays silent from then on, as the null output does.
class DeferredAudioOutput final : public AudioOutput {
 public:
  // Runs on the opening thread; null, with the reason in `error`, when there is no device.
  using Opener = std::function<std::unique_ptr<AudioOutput>(std::string& error)>;

  explicit DeferredAudioOutput(Opener open);
  ~DeferredAudioOutput() override;

  void Start(SoftwareMixer& mixer) override;
  void Stop() override;
  // Takes the device over once it is open.
  void Advance(double seconds) override;
  // "opening" until the device is taken over, then the device's name.
  std::string_view Name() const override;

 private:
  Opener _open;
  std::thread _thread;
  std::atomic<bool> _opened{false};
  std::unique_ptr<AudioOutput> _result;  // the thread's, until _opened
  std::string _error;
  std::unique_ptr<AudioOutput> _device;
  SoftwareMixer* _mixer = nullptr;
};

}  // namespace engine
