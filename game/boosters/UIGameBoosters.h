#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "game/board/BaseTray.h"
#include "game/boosters/BoosterClickTarget.h"
#include "game/boosters/BoosterHammer.h"
#include "game/boosters/UIBoosters.h"
#include "game/common/SceneSingleton.h"
#include "game/flow/Level.h"

namespace game {

// The game's booster bar. Booster_1 pulls a bottle of the colour the line needs next into
// a free cell, Booster_2 puts the tapes the tray and the free bottles want first in line,
// Booster_3 opens one more tray cell. The buttons follow the tray during a level.
class UIGameBoosters final : public UIBoosters<BoosterClickTarget>,
                             public SceneSingleton<UIGameBoosters> {
  ENGINE_COMPONENT(UIGameBoosters)
 public:
  void LevelStarted();
  void LevelFinished();
  void OnFilledTrayCellsUpdated(int filledAmount);
  // Flies the hammer to the point, swings it and brings it back; the bar's buttons cannot
  // be pressed until the swing is over.
  engine::Sequence MoveHammerAndDoDamage(const glm::vec3& targetPosition);

  // Extra saved uses (tutorial lessons, the cheat panel); the button shows them at once.
  void GrantUses(BoosterType type, int amount);
  // Opens a button whatever the saved level (a lesson about that booster).
  void UnlockButton(BoosterType type);

  engine::CanvasGroup* BarGroup() const { return _myCg.Get(); }
  BoosterHammer* Hammer() const { return _boosterHammer.Get(); }

  void Visit(engine::Fields& f) override;

 protected:
  bool ValidateClickedObject(BoosterClickTarget* target) override;
  bool ExecuteBooster1Logic(BoosterClickTarget* target) override;
  bool ExecuteBooster2Logic(BoosterClickTarget* target) override;
  void ExecuteBooster3Logic(BoosterClickTarget* target) override;
  void OnVirtualAwake() override;
  void OnVirtualDestroy() override;

 private:
  void OnLevelStartedEvent(Level* level);
  void OnLevelFinishedEvent(Level* level);
  // Prices turn affordable or not with the count.
  void OnCoinsChanged(int) { UpdateBoostersAmounts(); }
  BaseTray* Tray() const { return _level ? _level->BaseTray() : nullptr; }

  engine::Ref<engine::CanvasGroup> _myCg;
  engine::Ref<BoosterHammer> _boosterHammer;
  engine::Ref<Level> _level;
  engine::Ref<BaseTray> _subscribedTray;
};

}  // namespace game
