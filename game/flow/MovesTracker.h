#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/common/SceneSingleton.h"
#include "game/flow/LimitDisplay.h"
#include "game/flow/UIElement.h"

namespace game {

// Counts the moves left of a level limited by moves. Only reported moves count (the
// player's taps do not); unlimited while the level says its limit is unreachable or the
// cheat switch is on.
class MovesTracker final : public engine::Component, public SceneSingleton<MovesTracker> {
  ENGINE_COMPONENT(MovesTracker)
 public:
  // Raised once when the last move has been used.
  engine::Event<> NoMovesLeftEvent;

  int MovesLeft() const { return _movesLeft; }
  bool LevelIsOver() const { return _levelIsOver; }

  void InitForLevel(int moves, bool movesVisible, bool loseConditionReachable);
  void MoveStarted();
  void MoveFinished();
  void AddMoves();
  void EmulateMove();
  void UpdateUnlimitedMoves(bool value);

  void Visit(engine::Fields& f) override { f("_uiMovesTracker", _uiMovesTracker); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool Unlimited() const;
  bool Counting() const { return _movesLeft >= 0 && !_levelIsOver && !Unlimited(); }
  LimitDisplay* Display() const { return dynamic_cast<LimitDisplay*>(_uiMovesTracker.Get()); }

  engine::Ref<UIElement> _uiMovesTracker;
  bool _unlimitedMovesForLevel = false;
  bool _unlimitedMovesFromCheats = false;
  int _movesLeft = 0;
  bool _levelIsOver = false;
};

}  // namespace game
