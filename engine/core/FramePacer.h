#pragma once

namespace engine {

// Keeps a windowed run to a frame rate. With vsync off it holds a steady deadline, so
// frames neither drift nor pile up; with vsync asked for it only stops frames coming much
// faster than the display, for drivers that accept vsync and then do not wait.
class FramePacer {
 public:
  // Seconds to wait after a frame that ended at `now` (seconds on any steady clock).
  double Delay(double now, int fps, bool vsync);
  // Sleeps for Delay on the steady clock.
  void Wait(int fps, bool vsync);

 private:
  bool _started = false;
  double _next = 0;  // when the next frame may end
};

}  // namespace engine
