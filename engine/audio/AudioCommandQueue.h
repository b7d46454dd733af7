#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include <span>

namespace engine {

// A change the main thread asks of the mixer. Plain data, so the queue never allocates.
struct AudioCommand {
  enum class Kind : uint8_t { Start, Stop, SetVoice, SetBus };
  Kind kind = Kind::Stop;
  bool loop = false;
  int index = 0;  // voice or bus
  uint32_t generation = 0;
  const float* samples = nullptr;
  int64_t count = 0;
  int64_t position = 0;
  float gain = 1;
  int bus = -1;
};

// Main thread → audio thread. The audio side only tries the lock, so a busy main thread
// delays commands by one buffer instead of stalling the sound.
class AudioCommandQueue {
 public:
  static constexpr size_t Capacity = 4096;

  // All or nothing; false when there is no room (the caller keeps them for later).
  bool Push(std::span<const AudioCommand> commands) {
    std::lock_guard lock(_mutex);
    if (commands.size() > Capacity - _count) return false;
    for (const AudioCommand& c : commands) {
      _ring[(_head + _count) % Capacity] = c;
      ++_count;
    }
    return true;
  }

  template <class F>
  void TryDrain(F&& apply) {
    std::unique_lock lock(_mutex, std::try_to_lock);
    if (!lock.owns_lock()) return;
    for (; _count > 0; --_count, _head = (_head + 1) % Capacity) apply(_ring[_head]);
  }

 private:
  std::mutex _mutex;
  std::array<AudioCommand, Capacity> _ring{};
  size_t _head = 0;
  size_t _count = 0;
};

}  // namespace engine
