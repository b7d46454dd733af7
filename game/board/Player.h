#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/physics/BoxCollider.h"
#include "game/board/BaseTray.h"
#include "game/board/Bottle.h"
#include "game/board/TapesLine.h"
#include "game/common/SceneSingleton.h"

namespace game {

// Turns taps into board moves and ties tapes: each frame while input is allowed, it first
// hands the head tape to a waiting bottle of its colour, then handles a new tap.
class Player final : public engine::Component, public SceneSingleton<Player> {
  ENGINE_COMPONENT(Player)
 public:
  bool ControlsActive() const { return _controlsActive; }
  bool LevelActive() const { return _levelActive; }

  void LevelStarted(TapesLine* tapesLine, BaseTray* baseTray);
  void LevelFinished() { _levelActive = false; }
  void LockInputs();
  void UnlockInputs();
  void UpdateControlsBlockByTutorial(bool isBlocked) { _controlsBlockedByTutorial = isBlocked; }
  bool ControlsBlockedByTutorial() const { return _controlsBlockedByTutorial; }
  // Set by a window lying over the board (the settings): its presses are not taps.
  void SetBlockedByWindow(bool isBlocked) { _blockedByWindow = isBlocked; }
  void PerformTying();
  void ProcessClick();
  Bottle* GetHitBottle(glm::vec2 screenPosition);

  void Visit(engine::Fields& f) override {
    f("_inputBlocker", _inputBlocker);
    f("_bottleMask", _bottleMask);
  }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::BoxCollider> _inputBlocker;
  int _bottleMask = 0;
  bool _controlsActive = false;
  bool _controlsBlockedByTutorial = false;
  bool _blockedByWindow = false;
  bool _levelActive = false;
  engine::Ref<TapesLine> _tapesLine;
  engine::Ref<BaseTray> _baseTray;
};

}  // namespace game
