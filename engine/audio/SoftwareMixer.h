#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/AudioCommandQueue.h"

namespace engine {

// The audio side of the mixer: voices summed through bus gains into interleaved stereo.
// Render runs on whichever thread pulls sound (the device's, or the main thread headless);
// it talks to the main thread only through the command queue and per-voice atomics.
class SoftwareMixer {
 public:
  static constexpr int MaxVoices = 64;
  static constexpr int MaxBuses = 32;
  static constexpr int Channels = 2;
  // Gain changes glide over this many frames so volume steps do not click.
  static constexpr int RampFrames = 256;

  SoftwareMixer();

  AudioCommandQueue& Commands() { return _commands; }
  void Render(float* out, int frames);
  // Moves every voice on as Render would, without making the sound (nobody listens).
  void Skip(int64_t frames);

  // The generation a voice last finished or was stopped at.
  uint32_t EndedGeneration(int voice) const {
    return _ended[static_cast<size_t>(voice)].load(std::memory_order_acquire);
  }
  // Main thread, for a voice the mixer has let go of: clears what Position reports.
  void ResetPosition(int voice) {
    _position[static_cast<size_t>(voice)].store(0, std::memory_order_relaxed);
  }
  // Frames into its clip.
  int64_t Position(int voice) const {
    return _position[static_cast<size_t>(voice)].load(std::memory_order_relaxed);
  }

 private:
  struct Voice {
    bool active = false;
    bool loop = false;
    uint32_t generation = 0;
    const float* samples = nullptr;
    int64_t count = 0;
    int64_t position = 0;
    float gain = 1;
    float current = 1;  // gain applied now, gliding to target
    float target = 1;
    float step = 0;
    int rampLeft = 0;
    int bus = -1;
  };

  void Apply(const AudioCommand& c);
  void End(Voice& v, size_t index);
  // Moves a voice on without reading its samples, ending it at its end.
  void Advance(Voice& v, size_t index, int64_t frames);
  float BusGain(int bus) const;

  AudioCommandQueue _commands;
  std::array<Voice, MaxVoices> _voices{};
  std::array<float, MaxBuses> _busGain{};
  std::array<std::atomic<uint32_t>, MaxVoices> _ended{};
  std::array<std::atomic<int64_t>, MaxVoices> _position{};
};

}  // namespace engine
