#include "engine/core/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

namespace {
// A vsynced frame may come this much early (timer jitter, a display a little faster).
constexpr double kVsyncSlack = 0.8;
}  // namespace

double FramePacer::Delay(double now, int fps, bool vsync) {
  const double period = 1.0 / std::max(fps, 1);
  if (!_started) {
    _started = true;
    _next = now;
    return 0;
  }
  if (vsync) {
    // The swap did the waiting when it is at least most of a period since the last frame.
    const double delay = std::max(0.0, _next + period * kVsyncSlack - now);
    _next = now + delay;
    return delay;
  }
  _next += period;
  // A frame late by more than a period starts a new schedule: no burst to catch up.
  if (_next < now - period) _next = now;
  return std::max(0.0, _next - now);
}

void FramePacer::Wait(int fps, bool vsync) {
  using clock = std::chrono::steady_clock;
  const double now = std::chrono::duration<double>(clock::now().time_since_epoch()).count();
  const double delay = Delay(now, fps, vsync);
  if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
}

}  // namespace engine
