/*
 * Runs a level from the action phase to its end screen. Start subscribes Lose to the trackers and
 * the tray, and follows the UI state; entering ActionPhase sets up the limit and calls
 * LevelStarted, which counts the bottles and listens to them. The last bottle destroyed leads to
 * Win, and whichever of Win and Lose comes first sets _decided and shuts out the other. Both end
 * in ShowEndGameScreen, at once or after a delay, while LevelFinished and Unsubscribe take the
 * subscriptions back.
 */
#include "game/flow/Level.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/BaseTray.h"
#include "game/board/Bottle.h"
#include "game/board/BottlesPlatform.h"
#include "game/board/Player.h"
#include "game/board/TapesLine.h"
#include "game/common/ActionExtensions.h"
#include "game/data/DebugSwitches.h"
#include "game/data/LevelCameraSettings.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameTimer.h"
#include "game/flow/GoalsDisplay.h"
#include "game/flow/MovesTracker.h"
#include "game/flow/UIElement.h"
#include "game/flow/UIManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Level)

void Level::Visit(engine::Fields& f) {
  f("_levelType", _levelType);
  f("_levelCameraSettings", _levelCameraSettings);
  f("_loseCondition", _loseCondition);
  f("_moves", _moves);
  f("_timerSeconds", _timerSeconds);
  f("_loseConditionVisible", _loseConditionVisible);
  f("_loseConditionReachable", _loseConditionReachable);
  f("_tapesLine", _tapesLine);
  f("_baseTray", _baseTray);
  f("_uiGoals", _uiGoals);
}

game::LevelCameraSettings* Level::LevelCameraSettings() const {
  return _levelCameraSettings.Get();
}
game::BaseTray* Level::BaseTray() const {
  return _baseTray.Get();
}
game::TapesLine* Level::TapesLine() const {
  return _tapesLine.Get();
}

void Level::Awake() {
  // Either tracker may be missing from the scene, so later uses test these before calling.
  _movesTracker = MovesTracker::Instance();
  _gameTimer = GameTimer::Instance();
  // A level template cannot name the scene's goals panel; an empty field means that one.
  if (!_uiGoals && UIManager::Instance()) {
    _uiGoals = UIManager::Instance()->ElementWith<GoalsDisplay>();
  }
}

void Level::Start() {
  if (_movesTracker) _movesTracker->NoMovesLeftEvent.Subscribe(this, &Level::Lose);
  if (_gameTimer) _gameTimer->NoTimeLeftEvent.Subscribe(this, &Level::Lose);
  // The tray under the level decides a full-tray loss, authored or wired by hand.
  _lossTray =
      _baseTray ? _baseTray.Get() : GetObject().GetComponentInChildren<game::BaseTray>(true);
  // The tray found here is remembered in _lossTray, so Unsubscribe releases the same one without
  // searching again. _baseTray itself stays empty if it was not authored.
  if (_lossTray) _lossTray->NoRoomLeftEvent.Subscribe(this, &Level::Lose);
  if (UIManager* ui = UIManager::Instance()) {
    ui->EnterStateEvent.Subscribe(this, &Level::OnUIStateChanged);
    // The UI may already be in the action phase when the level starts, and then waiting for the
    // next state change would leave the level idle.
    OnUIStateChanged(ui->CurrentState());
  }
  if (_levelType != LevelType::Tutorial || TutorialLevelStartedEvent.Empty()) {
    // Without a tutorial in the scene, a tutorial level is played like any other.
    if (Player::Instance()) Player::Instance()->UnlockInputs();
  } else {
    TutorialLevelStartedEvent.Invoke(this);
  }
}

void Level::OnUIStateChanged(UIState newState) {
  if (newState != UIState::ActionPhase) return;
  // Only the tracker that matches the lose condition is set up, and this happens before the board
  // is wired, so the limit is ready when LevelStartedEvent goes out. Other sets up neither.
  switch (_loseCondition) {
    case LoseCondition::Time:
      if (_gameTimer) {
        _gameTimer->InitForLevel(_timerSeconds, _loseConditionVisible, _loseConditionReachable);
      }
      break;
    case LoseCondition::Moves:
      if (_movesTracker) {
        _movesTracker->InitForLevel(_moves, _loseConditionVisible, _loseConditionReachable);
      }
      break;
    case LoseCondition::Other:
      break;
  }
  ActionExtensions::SafeInvoke(ActionPhaseStartedEvent, this);
  LevelStarted();
}

void Level::LevelStarted() {
  _levelActive = true;
  if (_baseTray) _baseTray->LevelStarted();
  if (_tapesLine) {
    for (auto& platform : _tapesLine->BottlesPlatforms()) {
      if (!platform) continue;
      platform->LevelStarted();
      _bottlesLeft += static_cast<int>(platform->AllBottles().size());
      for (auto& bottle : platform->AllBottles()) {
        if (!bottle) continue;
        bottle->BottleTakenEvent.Subscribe(this, &Level::OnBottleTaken);
        bottle->BottleDestroyedEvent.Subscribe(this, &Level::OnBottleDestroyed);
      }
    }
  }
  // This total stays fixed while _bottlesLeft falls, and the progress is worked out from the two.
  _bottlesCounted = _bottlesLeft;
  ActionExtensions::SafeInvoke(ProgressChangedEvent, 0.0f);
  // The player is told only after the bottles are counted and subscribed to, so a bottle taken
  // straight away is already noticed.
  if (Player* player = Player::Instance()) player->LevelStarted(_tapesLine.Get(), _baseTray.Get());
  ActionExtensions::SafeInvoke(LevelStartedEvent, this);
}

void Level::OnBottleTaken(Bottle*) {
  // The clock waits for the board to come to rest, but not for a player who is already
  // playing: the first bottle taken starts it.
  if (_gameTimer && _gameTimer->HeldUntilPlayable()) _gameTimer->BoardPlayable();
}

void Level::OnBottleDestroyed(Bottle*) {
  --_bottlesLeft;
  // The progress bar counts in percent of the level's bottles gone.
  if (_bottlesCounted > 0) {
    // With 20 bottles at the start and 15 left, this reports 100 * 5 / 20 = 25. The check above
    // keeps a total of zero out of the division.
    ActionExtensions::SafeInvoke(ProgressChangedEvent,
                                 100.0f * static_cast<float>(_bottlesCounted - _bottlesLeft) /
                                     static_cast<float>(_bottlesCounted));
  }
  // Tested after the progress report, so listeners receive 100 before the win is announced.
  if (_bottlesLeft == 0) Win();
}

bool Level::SmoothLevelTransition() const {
  const DebugSwitches* switches = GetWorld().FindSystem<DebugSwitches>();
  // A world without DebugSwitches gets the smooth transition by default.
  return !switches || switches->SmoothLevelTransition();
}

bool Level::GoalsDisplayInitialized() const {
  // The cast gives null both for an empty reference and for an element that is not a GoalsDisplay;
  // either counts as no goals showing.
  const auto* goals = dynamic_cast<const GoalsDisplay*>(_uiGoals.Get());
  return goals && goals->Initialized();
}

void Level::Win() {
  // A level is decided once: a bottle leaving after a time-out does not also win it.
  if (_decided) return;
  // Set before any event is raised, so a listener that causes another win or loss is turned away
  // by the check above.
  _decided = true;
  if (Player::Instance()) Player::Instance()->LockInputs();
  if (_gameTimer) _gameTimer->StopTimer();
  ActionExtensions::SafeInvoke(LevelDecidedEvent, this, true);
  // Without the smooth transition there is neither a delay nor a goals pause, and the second
  // argument passes that on to GameManager.
  if (!SmoothLevelTransition()) {
    ShowEndGameScreen(true, true);
    return;
  }
  _completeWithVictory = true;
  _complete = true;
  const auto& juice = SettingsFacade::Instance().JuiceSettings().WinScreen();
  float delay = juice.ScreenDelay;
  // A goals panel that is showing changes the delay and moves the UI to TransitionToWin. Otherwise
  // the UI state is left alone until the end screen.
  if (GoalsDisplayInitialized()) {
    if (UIManager::Instance()) UIManager::Instance()->ChangeState(UIState::TransitionToWin);
    delay = juice.ScreenDelayWithGoals;
    // The pause before the win screen is the fly text's moment.
    ActionExtensions::SafeInvoke(WinPauseStartedEvent, this);
  }
  // Win returns here with the outcome already announced; the sound, the haptics and
  // GameManager::FinishLevel follow only after the delay.
  CallAfter([this] { ShowWinScreen(); }, delay);
}

// Moves, time and a full tray all end here, so several limits running out together still give a
// single loss.
void Level::Lose() {
  if (_decided) return;
  _decided = true;
  if (Player::Instance()) Player::Instance()->LockInputs();
  const auto& juice = SettingsFacade::Instance().JuiceSettings().LoseScreen();
  ActionExtensions::SafeInvoke(LevelDecidedEvent, this, false);
  if (!SmoothLevelTransition()) {
    ShowEndGameScreen(false, true);
    return;
  }
  _complete = true;
  CallAfter([this] { ShowLoseScreen(); }, juice.ScreenDelay);
}

// The shared last step of both outcomes: feedback first, then EndScreenEvent, then GameManager.
// Each service is optional, so a scene without sound or haptics still raises the event and
// finishes the level.
void Level::ShowEndGameScreen(bool win, bool withoutTransition) {
  const auto& juice = SettingsFacade::Instance().JuiceSettings();
  AudioManager* audio = AudioManager::Instance();
  HapticManager* haptics = HapticManager::Instance();
  if (win) {
    if (audio) audio->Play(&GetObject(), juice.WinScreen().VictorySound);
    if (haptics) haptics->PlayWinSequence();
  } else {
    if (audio) audio->Play(&GetObject(), juice.LoseScreen().DefeatSound);
    if (haptics) haptics->Play(engine::HapticTypes::Failure);
  }
  ActionExtensions::SafeInvoke(EndScreenEvent, this, win);
  if (GameManager::Instance()) GameManager::Instance()->FinishLevel(win, withoutTransition);
}

// Takes the moves tracker through a whole move, start and then finish, without touching a bottle.
void Level::EmulateMovement() {
  if (!_movesTracker) return;
  _movesTracker->MoveStarted();
  _movesTracker->MoveFinished();
}

void Level::LevelFinished() {
  // Makes a repeated call harmless: OnDestroy calls this again after a normal finish, and a level
  // that never became active has nothing to undo.
  if (!_levelActive) return;
  _levelActive = false;
  if (Player::Instance()) Player::Instance()->LevelFinished();
  if (_tapesLine) {
    for (auto& platform : _tapesLine->BottlesPlatforms()) {
      if (!platform) continue;
      for (auto& bottle : platform->AllBottles()) {
        if (!bottle) continue;
        // Mirrors the subscriptions made in LevelStarted, for the bottles the platforms list now.
        bottle->BottleTakenEvent.Unsubscribe(this, &Level::OnBottleTaken);
        bottle->BottleDestroyedEvent.Unsubscribe(this, &Level::OnBottleDestroyed);
      }
    }
  }
  ActionExtensions::SafeInvoke(LevelFinishedEvent, this);
}

// Runs from both Dispose and OnDestroy, so a level may pass through it twice. It leaves the bottle
// events to LevelFinished.
void Level::Unsubscribe() {
  if (_movesTracker) _movesTracker->NoMovesLeftEvent.Unsubscribe(this, &Level::Lose);
  if (_gameTimer) _gameTimer->NoTimeLeftEvent.Unsubscribe(this, &Level::Lose);
  if (_lossTray) _lossTray->NoRoomLeftEvent.Unsubscribe(this, &Level::Lose);
  if (UIManager::Instance()) {
    UIManager::Instance()->EnterStateEvent.Unsubscribe(this, &Level::OnUIStateChanged);
  }
}

engine::Sequence Level::Dispose() {
  Unsubscribe();
  return GetWorld().System<engine::TweenSystem>().CreateSequence();
}

void Level::OnDestroy() {
  // A level destroyed while still active raises LevelFinishedEvent here, so its listeners get an
  // end for the start they saw.
  LevelFinished();
  Unsubscribe();
}

}  // namespace game
