#pragma once
#include <string_view>

namespace engine {

class SoftwareMixer;

// Where mixed sound goes. An output pulls frames from the mixer, on its own thread or, for
// outputs without a device, on the main thread once a frame.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Begins pulling from the mixer, which outlives the output or a later Stop.
  virtual void Start(SoftwareMixer& mixer) = 0;
  // After it returns the mixer is no longer touched.
  virtual void Stop() = 0;
  // Main thread, once a frame: wall-clock seconds since the last call.
  virtual void Advance(double seconds) {}
  virtual std::string_view Name() const = 0;
  // Whether what is mixed is heard or kept. When not, a playing sound needs no samples,
  // so none are made for it: a headless run does not synthesize sounds nobody hears.
  virtual bool Audible() const { return true; }
};

}  // namespace engine
