#pragma once
#include <functional>

namespace game {

// What the moves and time trackers drive on their counter: the counter itself is an
// interface element, a rank above them, so they know it only through this.
class LimitDisplay {
 public:
  virtual ~LimitDisplay() = default;
  virtual void Initialize(int limit) = 0;
  virtual void UpdateVisibility(bool visible) = 0;
  virtual void UpdateUnlimitedMoves(bool unlimited) = 0;
  // Moves are whole; the timer shows fractions of a second as it counts.
  virtual void ShowLeft(float left) = 0;
  // Plays the pop-up of an addition; `landed` runs when it lands (at once without one).
  virtual void PlayBoost(int amount, std::function<void()> landed) = 0;
  virtual void BounceOnLimit() = 0;
};

}  // namespace game
