/*
 * Counts down the seconds of a level and raises NoTimeLeftEvent when they run out. InitForLevel
 * sets the count, Update subtracts the frame's time and marks a run-out in _ranOut, and LateUpdate
 * turns that mark into the event unless the timer was stopped in between.
 */
#include "game/flow/GameTimer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "game/common/ActionExtensions.h"
#include "game/data/DebugSwitches.h"
#include "game/data/SettingsFacade.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GameTimer)

void GameTimer::Awake() {
  RegisterInstance();
}

void GameTimer::Start() {
  DebugSwitches& switches = GetWorld().System<DebugSwitches>();
  switches.UnlimitedMovesUpdated.Subscribe(this, &GameTimer::UpdateUnlimitedTime);
  // Applied by hand once, so a switch that was already on before this Start takes effect too.
  UpdateUnlimitedTime(switches.UnlimitedMoves());
}

void GameTimer::OnDestroy() {
  if (DebugSwitches* switches = GetWorld().FindSystem<DebugSwitches>()) {
    switches->UnlimitedMovesUpdated.Unsubscribe(this, &GameTimer::UpdateUnlimitedTime);
  }
  UnregisterInstance();
}

void GameTimer::InitForLevel(int seconds, bool timeVisible, bool loseConditionReachable) {
  _secondsLeft = static_cast<float>(seconds);
  _levelIsOver = false;
  _heldUntilPlayable = false;
  _ranOut = false;
  _unlimitedMovesForLevel = !loseConditionReachable;
  LimitDisplay* display = Display();
  if (!display) return;
  display->Initialize(seconds);
  display->UpdateVisibility(timeVisible);
  display->UpdateUnlimitedMoves(_unlimitedMovesForLevel);
  display->ShowLeft(_secondsLeft);
}

void GameTimer::Update() {
  if (_levelIsOver || _heldUntilPlayable || _paused || _unlimitedMovesForLevel ||
      _unlimitedMovesFromCheats) {
    return;
  }
  // The clamp makes the exact comparison with zero below reliable: 0.01 seconds left minus a frame
  // of 0.016 gives 0, not -0.006.
  _secondsLeft = std::max(0.0f, _secondsLeft - GetWorld().GetTime().DeltaTime());
  if (LimitDisplay* display = Display()) display->ShowLeft(_secondsLeft);
  _ranOut = _secondsLeft == 0.0f;
}

// The verdict waits for the end of the frame: the last bottle leaves from a tween, after
// every Update, and a win in the frame the clock runs out stops the clock first.
void GameTimer::LateUpdate() {
  if (!_ranOut) return;
  _ranOut = false;
  if (_levelIsOver) return;
  LimitDisplay* display = Display();
  // Set before the event goes out, so listeners already see the level as over, and one that calls
  // InitForLevel keeps its fresh state.
  _levelIsOver = true;
  if (display) display->BounceOnLimit();
  ActionExtensions::SafeInvoke(NoTimeLeftEvent);
}

void GameTimer::AddTime() {
  const int extra = SettingsFacade::Instance().GameSettings().ExtraTimePerBoost();
  // The boost may land later, so the lambda holds a Ref and checks it before touching the timer.
  engine::Ref<GameTimer> self = this;
  auto land = [self, extra] {
    if (!self) return;
    self->_secondsLeft += static_cast<float>(extra);
    if (LimitDisplay* display = self->Display()) display->ShowLeft(self->_secondsLeft);
  };
  if (LimitDisplay* display = Display()) {
    display->PlayBoost(extra, land);
  } else {
    land();
  }
}

void GameTimer::UpdateUnlimitedTime(bool value) {
  // Kept apart from the level's own flag, so turning the cheat off does not start the clock of a
  // level whose limit is unreachable.
  _unlimitedMovesFromCheats = value;
  if (LimitDisplay* display = Display()) {
    display->UpdateUnlimitedMoves(_unlimitedMovesForLevel || value);
  }
}

}  // namespace game
