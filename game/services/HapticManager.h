#pragma once
#include "engine/core/Component.h"
#include "engine/haptics/HapticTypes.h"
#include "game/common/SceneSingleton.h"

namespace game {

// The game's one way to the vibration motor: honours the player's setting and keeps a
// minimum interval of game time between two impulses. Requests in between are dropped.
class HapticManager final : public engine::Component, public SceneSingleton<HapticManager> {
  ENGINE_COMPONENT(HapticManager)
 public:
  void Play(engine::HapticTypes type);
  void PlayButtonTap() { Play(engine::HapticTypes::Selection); }
  // Success pulses at the authored spacing; each still passes the checks of Play.
  void PlayWinSequence();

  // Game time before which nothing plays.
  double NextValidPlayTime() const { return _nextValidPlayTime; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  double _nextValidPlayTime = 0;
};

}  // namespace game
