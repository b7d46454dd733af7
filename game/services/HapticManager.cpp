/*
 * Filters haptic requests by the saved setting and a minimum interval, and schedules the win
 * pulses as a tween sequence whose callbacks go through the same filter.
 */
#include "game/services/HapticManager.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/data/SettingsFacade.h"
#include "game/services/PlayerPrefsManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HapticManager)

void HapticManager::Awake() {
  RegisterInstance();
}

void HapticManager::OnDestroy() {
  UnregisterInstance();
}

void HapticManager::Play(engine::HapticTypes type) {
  // Without saved progress in the scene haptics stay at their default, on.
  if (const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
      prefs && !prefs->HapticEnabled()) {
    return;
  }
  engine::World& world = GetWorld();
  const double now = world.GetTime().TimeSeconds();
  if (_nextValidPlayTime > now) return;
  world.System<engine::HapticsSystem>().Play(type);
  // Moved on just when an impulse plays, so dropped requests do not lengthen the wait.
  _nextValidPlayTime = now + SettingsFacade::Instance().GameSettings().IntervalBetweenHaptics();
}

void HapticManager::PlayWinSequence() {
  const auto& win = SettingsFacade::Instance().JuiceSettings().WinScreen();
  engine::Sequence sequence = GetWorld().System<engine::TweenSystem>().CreateSequence();
  sequence.SetTarget(this);
  // A count of 3 with an interval of 0.2 asks for pulses at 0, 0.2 and 0.4 seconds. Spacing below
  // the minimum interval makes Play drop some of them.
  for (int i = 0; i < win.HapticsInSequence; ++i) {
    sequence.AppendCallback([this] { Play(engine::HapticTypes::Success); });
    sequence.AppendInterval(win.HapticsInterval);
  }
}

}  // namespace game
