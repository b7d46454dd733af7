#include "game/flow/GameTimer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "game/common/ActionExtensions.h"
#include "game/data/SettingsFacade.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GameTimer)

void GameTimer::Awake() {
  _instance = this;
}

void GameTimer::Start() {
  _cheats = EzCheats::Instance();
  if (!_cheats) return;
  _cheats->UnlimitedMovesUpdated.Subscribe(this, &GameTimer::UpdateUnlimitedTime);
  UpdateUnlimitedTime(_cheats->UnlimitedMoves());
}

void GameTimer::OnDestroy() {
  if (_cheats) _cheats->UnlimitedMovesUpdated.Unsubscribe(this, &GameTimer::UpdateUnlimitedTime);
  if (_instance == this) _instance = nullptr;
}

void GameTimer::InitForLevel(int seconds, bool timeVisible, bool loseConditionReachable) {
  _secondsLeft = static_cast<float>(seconds);
  _levelIsOver = false;
  _ranOut = false;
  _unlimitedMovesForLevel = !loseConditionReachable;
  if (!_uiMovesTracker) return;
  _uiMovesTracker->Initialize(seconds);
  _uiMovesTracker->UpdateVisibility(timeVisible);
  _uiMovesTracker->UpdateUnlimitedMoves(_unlimitedMovesForLevel);
  _uiMovesTracker->UpdateTimeLeft(_secondsLeft);
}

void GameTimer::Update() {
  if (_levelIsOver || _unlimitedMovesForLevel || _unlimitedMovesFromCheats) return;
  _secondsLeft = std::max(0.0f, _secondsLeft - GetWorld().GetTime().DeltaTime());
  if (_uiMovesTracker) _uiMovesTracker->UpdateTimeLeft(_secondsLeft);
  _ranOut = _secondsLeft == 0.0f;
}

// The verdict waits for the end of the frame: the last bottle leaves from a tween, after
// every Update, and a win in the frame the clock runs out stops the clock first.
void GameTimer::LateUpdate() {
  if (!_ranOut) return;
  _ranOut = false;
  if (_levelIsOver) return;
  _levelIsOver = true;
  if (_uiMovesTracker) _uiMovesTracker->BounceOnNoTime();
  ActionExtensions::SafeInvoke(NoTimeLeftEvent);
}

void GameTimer::AddTime() {
  const int extra = SettingsFacade::Instance().GameSettings().ExtraTimePerBoost();
  engine::Ref<GameTimer> self = this;
  auto land = [self, extra] {
    if (!self) return;
    self->_secondsLeft += static_cast<float>(extra);
    if (self->_uiMovesTracker) self->_uiMovesTracker->UpdateTimeLeft(self->_secondsLeft);
  };
  if (_uiMovesTracker) {
    _uiMovesTracker->BoostTime(extra, land);
  } else {
    land();
  }
}

void GameTimer::UpdateUnlimitedTime(bool value) {
  _unlimitedMovesFromCheats = value;
  if (_uiMovesTracker) _uiMovesTracker->UpdateUnlimitedMoves(_unlimitedMovesForLevel || value);
}

}  // namespace game
