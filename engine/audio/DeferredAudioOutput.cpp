/*
 * Start runs the opener on a worker thread; a later Advance joins it, adopts the result and starts
 * it on the remembered mixer.
 */
#include "engine/audio/DeferredAudioOutput.h"

#include "engine/audio/AudioOutputFactory.h"

namespace engine {

DeferredAudioOutput::DeferredAudioOutput(Opener open) : _open(std::move(open)) {}

DeferredAudioOutput::~DeferredAudioOutput() {
  Stop();
  if (_thread.joinable()) _thread.join();
}

void DeferredAudioOutput::Start(SoftwareMixer& mixer) {
  _mixer = &mixer;
  if (_device) {
    _device->Start(mixer);
    return;
  }
  if (_thread.joinable()) return;
  _thread = std::thread([this] {
    // Both _result and _error are written before the release store, so the acquire load in Advance
    // makes them visible before they are read.
    _result = _open(_error);
    _opened.store(true, std::memory_order_release);
  });
}

void DeferredAudioOutput::Stop() {
  if (_device) _device->Stop();
  _mixer = nullptr;
}

void DeferredAudioOutput::Advance(double seconds) {
  if (!_device && _opened.load(std::memory_order_acquire)) {
    _thread.join();
    _device = _result ? std::move(_result) : SilentAudioOutput(_error);
    // Stop clears _mixer, so a device that finishes opening after a Stop is kept but not started.
    if (_mixer) _device->Start(*_mixer);
    return;  // time spent opening is not owed: what waited starts now
  }
  if (_device) _device->Advance(seconds);
}

std::string_view DeferredAudioOutput::Name() const {
  return _device ? _device->Name() : "opening";
}

}  // namespace engine
