#pragma once
#include <functional>

namespace game {

// What the moves tracker asks of its on-screen counter. The counter registers itself with
// the tracker; without one the tracker still counts, and a bonus lands at once.
class MovesTrackerDisplay {
 public:
  virtual ~MovesTrackerDisplay() = default;
  virtual void Initialize(int amount) = 0;
  virtual void UpdateVisibility(bool visible) = 0;
  virtual void UpdateUnlimitedMoves(bool unlimited) = 0;
  virtual void UpdateMovesLeft(int movesLeft, bool firstUpdate) = 0;
  virtual void BounceOnNoMoves() = 0;
  // Plays the bonus animation and calls `onDone` when it has finished.
  virtual void BoostMoves(int extra, std::function<void()> onDone) = 0;
};

}  // namespace game
