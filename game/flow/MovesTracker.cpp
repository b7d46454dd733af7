/*
 * Keeps the move budget of the current level. InitForLevel sets it, MoveStarted spends one move,
 * and MoveFinished decides whether the level has run out. Spending and judging are apart so that
 * the last move can play out and still win. The display is optional throughout: the count goes on
 * without one.
 */
#include "game/flow/MovesTracker.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "game/common/ActionExtensions.h"
#include "game/data/DebugSwitches.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MovesTracker)

void MovesTracker::Awake() {
  RegisterInstance();
}

void MovesTracker::Start() {
  DebugSwitches& switches = GetWorld().System<DebugSwitches>();
  switches.UnlimitedMovesUpdated.Subscribe(this, &MovesTracker::UpdateUnlimitedMoves);
  // Picks up a switch that was already on before this object started.
  UpdateUnlimitedMoves(switches.UnlimitedMoves());
}

void MovesTracker::OnDestroy() {
  if (DebugSwitches* switches = GetWorld().FindSystem<DebugSwitches>()) {
    switches->UnlimitedMovesUpdated.Unsubscribe(this, &MovesTracker::UpdateUnlimitedMoves);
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
  LimitDisplay* display = Display();
  if (!display) return;
  display->Initialize(moves);
  display->UpdateVisibility(movesVisible);
  display->UpdateUnlimitedMoves(_unlimitedMovesForLevel);
  display->ShowLeft(static_cast<float>(moves));
}

void MovesTracker::MoveStarted() {
  if (!Counting()) return;
  --_movesLeft;
  if (LimitDisplay* display = Display()) display->ShowLeft(static_cast<float>(_movesLeft));
}

void MovesTracker::MoveFinished() {
  // With 1 move left, MoveStarted brings the count to 0 and the matching MoveFinished gets past
  // this test; with 3 left it returns here.
  if (!Counting() || _movesLeft != 0) return;
  const GameManager* manager = GameManager::Instance();
  const Level* level = manager ? manager->CurLevel() : nullptr;
  // A victory on the last move takes precedence over running out.
  if (level && level->CompleteWithVictory()) return;
  // Set before the event, so its handlers see LevelIsOver() as true and a further MoveFinished
  // stops at Counting().
  _levelIsOver = true;
  if (LimitDisplay* display = Display()) display->BounceOnLimit();
  ActionExtensions::SafeInvoke(NoMovesLeftEvent);
}

void MovesTracker::AddMoves() {
  const int extra = SettingsFacade::Instance().GameSettings().ExtraMovesPerBoost();
  engine::Ref<MovesTracker> self = this;
  auto land = [self, extra] {
    if (!self) return;
    // Added when the animation lands, to the count of that moment: with 2 left, one spent
    // meanwhile and 5 extra, the result is 6.
    self->_movesLeft += extra;
    if (LimitDisplay* display = self->Display()) {
      display->ShowLeft(static_cast<float>(self->_movesLeft));
    }
  };
  if (LimitDisplay* display = Display()) {
    display->PlayBoost(extra, land);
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
  if (LimitDisplay* display = Display()) {
    display->UpdateUnlimitedMoves(_unlimitedMovesForLevel || value);
  }
}

}  // namespace game
