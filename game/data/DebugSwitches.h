#pragma once
#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace game {

// The tester switches the debug panel sets and the rules and trackers read, one per world
// (`world.System<DebugSwitches>()`), so the rules never need the panel itself.
class DebugSwitches final : public engine::WorldSystem {
 public:
  using WorldSystem::WorldSystem;

  // The command line's switch; either it or the cheats settings opens the panel to testers.
  static void SetEnabledFromCommandLine(bool enabled) { _enabledFromCommandLine = enabled; }
  static bool EnabledFromCommandLine() { return _enabledFromCommandLine; }
  // Whether the panel and the tester-only controls exist in this run.
  static bool PanelAllowed();

  // Raised with the new value on every set, also when it does not change.
  engine::Event<bool> UnlimitedMovesUpdated;
  bool UnlimitedMoves() const { return _unlimitedMoves; }
  void SetUnlimitedMoves(bool value) {
    _unlimitedMoves = value;
    UnlimitedMovesUpdated.Invoke(value);
  }
  // Off: a decided level skips its end screen and the cover brings the next one at once.
  bool SmoothLevelTransition() const { return _smoothLevelTransition; }
  void SetSmoothLevelTransition(bool value) { _smoothLevelTransition = value; }

 private:
  bool _unlimitedMoves = false;
  bool _smoothLevelTransition = true;
  static inline bool _enabledFromCommandLine = false;
};

}  // namespace game
