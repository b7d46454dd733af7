#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/common/SceneSingleton.h"
#include "game/flow/LimitDisplay.h"
#include "game/flow/UIElement.h"

namespace game {

// Counts a level's seconds down on game time. Stopped until the first level that uses it;
// frozen while the level says its limit is unreachable or the cheat switch is on, and held
// while whoever brings the board on screen says it is not playable yet.
class GameTimer final : public engine::Component, public SceneSingleton<GameTimer> {
  ENGINE_COMPONENT(GameTimer)
 public:
  // Raised once when the time reaches zero.
  engine::Event<> NoTimeLeftEvent;

  float SecondsLeft() const { return _secondsLeft; }
  bool LevelIsOver() const { return _levelIsOver; }

  void InitForLevel(int seconds, bool timeVisible, bool loseConditionReachable);
  void StopTimer() { _levelIsOver = true; }
  // The clock waits from HoldUntilPlayable until BoardPlayable; a new level clears the hold.
  void HoldUntilPlayable() { _heldUntilPlayable = true; }
  void BoardPlayable() { _heldUntilPlayable = false; }
  bool HeldUntilPlayable() const { return _heldUntilPlayable; }
  void AddTime();
  void UpdateUnlimitedTime(bool value);
  // Holds the count while something covers the board (a booster's hint), without stopping
  // the rest of the level.
  void SetPaused(bool paused) { _paused = paused; }
  bool Paused() const { return _paused; }

  void Visit(engine::Fields& f) override { f("_uiMovesTracker", _uiMovesTracker); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  LimitDisplay* Display() const { return dynamic_cast<LimitDisplay*>(_uiMovesTracker.Get()); }

  engine::Ref<UIElement> _uiMovesTracker;
  bool _unlimitedMovesForLevel = false;
  bool _unlimitedMovesFromCheats = false;
  float _secondsLeft = 0;
  bool _levelIsOver = true;
  bool _heldUntilPlayable = false;
  bool _paused = false;
  bool _ranOut = false;  // reached zero this frame; raised at the frame's end
};

}  // namespace game
