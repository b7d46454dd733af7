#pragma once
#include <functional>

namespace game {

// What the timer asks of its on-screen clock. The clock registers itself with the timer;
// without one the timer still counts down, and a bonus lands at once.
class GameTimerDisplay {
 public:
  virtual ~GameTimerDisplay() = default;
  virtual void Initialize(int seconds) = 0;
  virtual void UpdateVisibility(bool visible) = 0;
  virtual void UpdateUnlimitedMoves(bool unlimited) = 0;
  virtual void UpdateTimeLeft(float secondsLeft) = 0;
  virtual void BounceOnNoTime() = 0;
  // Plays the bonus animation and calls `onDone` when it has finished.
  virtual void BoostTime(int extra, std::function<void()> onDone) = 0;
};

}  // namespace game
