#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/tween/Sequence.h"
#include "game/data/LevelGoal.h"
#include "game/data/LevelType.h"
#include "game/data/LoseCondition.h"
#include "game/data/UIState.h"

namespace game {

class BaseTray;
class Bottle;
class GameTimer;
class LevelCameraSettings;
class MovesTracker;
class TapesLine;
class UIElement;

// The root of every level template: wires the board to the player when the UI enters the
// action phase, starts the level's limit, counts the bottles still on the board and
// decides the win and the loss, handing the end to the game manager after the feedback.
class Level final : public engine::Component {
  ENGINE_COMPONENT(Level)
 public:
  // Offered to goal displays; the level does not raise it.
  engine::Event<int, int> GoalCompleteEvent;
  // Raised after the board is wired and before input opens, and when the level finishes;
  // the booster bar listens.
  static inline engine::Event<Level*> LevelStartedEvent;
  static inline engine::Event<Level*> LevelFinishedEvent;
  // Raised on the first frame of a tutorial level; the tutorial listens and opens input
  // when its first stage hands control over. With no listener the level opens it itself.
  static inline engine::Event<Level*> TutorialLevelStartedEvent;
  // Raised as the action phase begins, before the board is wired: the camera frames the
  // level.
  static inline engine::Event<Level*> ActionPhaseStartedEvent;
  // Raised when the level is decided, before its end screen: true for a win.
  static inline engine::Event<Level*, bool> LevelDecidedEvent;
  // Raised in the pause before the win screen while the goals panel shows.
  static inline engine::Event<Level*> WinPauseStartedEvent;
  // Raised as the end screen comes: true for a win.
  static inline engine::Event<Level*, bool> EndScreenEvent;
  // The share of the level's bottles gone, in percent: 0 at the start, then at each take-off.
  static inline engine::Event<float> ProgressChangedEvent;

  bool Complete() const { return _complete; }
  bool CompleteWithVictory() const { return _completeWithVictory; }
  bool LevelActive() const { return _levelActive; }
  int BottlesLeft() const { return _bottlesLeft; }
  // Levels of this game carry no goals.
  const std::vector<LevelGoal>* Goals() const { return nullptr; }
  game::LevelType LevelType() const { return _levelType; }
  game::LoseCondition LoseCondition() const { return _loseCondition; }
  game::LevelCameraSettings* LevelCameraSettings() const;
  game::BaseTray* BaseTray() const;
  game::TapesLine* TapesLine() const;
  int Moves() const { return _moves; }
  int TimerSeconds() const { return _timerSeconds; }
  int LevelTotalScore() const { return 0; }
  int LevelCurrentScore() const { return 0; }

  void OnUIStateChanged(UIState newState);
  void LevelStarted();
  void OnBottleTaken(Bottle* bottle);
  void OnBottleDestroyed(Bottle* bottle);
  void Win();
  void Lose();
  void ShowWinScreen() { ShowEndGameScreen(true, false); }
  void ShowLoseScreen() { ShowEndGameScreen(false, false); }
  void ShowEndGameScreen(bool win, bool withoutTransition);
  void EmulateMovement();
  void EndTutorial() { _levelType = LevelType::Common; }
  void LevelFinished();
  // Lets go of the trackers and the UI; the returned empty sequence completes on the tween
  // system's next update, where the caller continues.
  engine::Sequence Dispose();

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  bool GoalsDisplayInitialized() const;
  bool SmoothLevelTransition() const;

  game::LevelType _levelType = LevelType::None;
  engine::Ref<game::LevelCameraSettings> _levelCameraSettings;
  game::LoseCondition _loseCondition = LoseCondition::Moves;
  int _moves = 5;
  int _timerSeconds = 30;
  bool _loseConditionVisible = true;
  bool _loseConditionReachable = true;
  engine::Ref<game::TapesLine> _tapesLine;
  engine::Ref<game::BaseTray> _baseTray;
  engine::Ref<game::BaseTray> _lossTray;
  // The goals display, consulted for the win delay.
  engine::Ref<UIElement> _uiGoals;

  engine::Ref<MovesTracker> _movesTracker;
  engine::Ref<GameTimer> _gameTimer;
  bool _levelActive = false;
  int _bottlesLeft = 0;
  int _bottlesCounted = 0;  // at the start, for the progress bar
  bool _decided = false;    // won or lost; neither can follow
  bool _complete = false;
  bool _completeWithVictory = false;
};

}  // namespace game
