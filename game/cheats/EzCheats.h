#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// The debug panel. It carries the cheat switches the level rules and the trackers read;
// the window with its tabs is built on top of these.
class EzCheats final : public engine::Component {
  ENGINE_COMPONENT(EzCheats)
 public:
  // The one in the scene, or null.
  static EzCheats* Instance() { return _instance; }

  // Raised with the new value on every set, also when it does not change.
  engine::Event<bool> UnlimitedMovesUpdated;

  bool UnlimitedMoves() const { return _unlimitedMoves; }
  void SetUnlimitedMoves(bool value);
  // Off: a decided level skips its end screen and the cover brings the next one at once.
  bool SmoothLevelTransition() const { return _smoothLevelTransition; }
  void SetSmoothLevelTransition(bool value) { _smoothLevelTransition = value; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool _unlimitedMoves = false;
  bool _smoothLevelTransition = true;
  static inline EzCheats* _instance = nullptr;
};

}  // namespace game
