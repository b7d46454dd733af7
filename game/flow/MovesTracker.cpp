#include "game/flow/MovesTracker.h"

#include "engine/data/TypeRegistry.h"
#include "game/common/ActionExtensions.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MovesTracker)

void MovesTracker::Awake() {
  RegisterInstance();
}

void MovesTracker::Start() {
  _cheats = EzCheats::Instance();
  if (!_cheats) return;
  _cheats->UnlimitedMovesUpdated.Subscribe(this, &MovesTracker::UpdateUnlimitedMoves);
  UpdateUnlimitedMoves(_cheats->UnlimitedMoves());
}

void MovesTracker::OnDestroy() {
  if (_cheats) {
    _cheats->UnlimitedMovesUpdated.Unsubscribe(this, &MovesTracker::UpdateUnlimitedMoves);
  }
  UnregisterInstance();
}

bool MovesTracker::Unlimited() const {
  return _unlimitedMovesForLevel || _unlimitedMovesFromCheats;
}

void MovesTracker::InitForLevel(int moves, bool movesVisible, bool loseConditionReachable) {
  _movesLeft = moves;
  _levelIsOver = false;
  _unlimitedMovesForLevel = !loseConditionReachable;
  if (!_uiMovesTracker) return;
  _uiMovesTracker->Initialize(moves);
  _uiMovesTracker->UpdateVisibility(movesVisible);
  _uiMovesTracker->UpdateUnlimitedMoves(_unlimitedMovesForLevel);
  _uiMovesTracker->UpdateMovesLeft(moves, false);
}

void MovesTracker::MoveStarted() {
  if (!Counting()) return;
  --_movesLeft;
  if (_uiMovesTracker) _uiMovesTracker->UpdateMovesLeft(_movesLeft, false);
}

void MovesTracker::MoveFinished() {
  if (!Counting() || _movesLeft != 0) return;
  const GameManager* manager = GameManager::Instance();
  const Level* level = manager ? manager->CurLevel() : nullptr;
  if (level && level->CompleteWithVictory()) return;
  _levelIsOver = true;
  if (_uiMovesTracker) _uiMovesTracker->BounceOnNoMoves();
  ActionExtensions::SafeInvoke(NoMovesLeftEvent);
}

void MovesTracker::AddMoves() {
  const int extra = SettingsFacade::Instance().GameSettings().ExtraMovesPerBoost();
  engine::Ref<MovesTracker> self = this;
  auto land = [self, extra] {
    if (!self) return;
    self->_movesLeft += extra;
    if (self->_uiMovesTracker) self->_uiMovesTracker->UpdateMovesLeft(self->_movesLeft, false);
  };
  if (_uiMovesTracker) {
    _uiMovesTracker->BoostMoves(extra, land);
  } else {
    land();
  }
}

void MovesTracker::EmulateMove() {
  if (GameManager* manager = GameManager::Instance()) {
    if (Level* level = manager->CurLevel()) level->EmulateMovement();
  }
}

void MovesTracker::UpdateUnlimitedMoves(bool value) {
  _unlimitedMovesFromCheats = value;
  if (_uiMovesTracker) _uiMovesTracker->UpdateUnlimitedMoves(_unlimitedMovesForLevel || value);
}

}  // namespace game
