#pragma once

namespace game {

// The goals panel as the level sees it: it decides the pause before the win screen.
class GoalsDisplay {
 public:
  virtual ~GoalsDisplay() = default;
  // True while it shows the current level's goals.
  virtual bool Initialized() const = 0;
};

}  // namespace game
