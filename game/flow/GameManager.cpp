/*
 * Runs the loop of building a level, finishing it and moving on. Most changes go through Cover,
 * then ReplaceLevel, which clears the old level, then StartLevel, which builds the next one, lifts
 * the cover and shows the action UI. FinishLevel saves a win before any end screen, so whatever
 * follows works from the advanced index. The saved index in PlayerPrefsManager, the current level
 * reference and the light rotation are the state these steps share.
 */
#include "game/flow/GameManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "game/common/ActionExtensions.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/LevelTransitionController.h"
#include "game/flow/SceneTransitionController.h"
#include "game/flow/UIManager.h"
#include "game/services/PlayerPrefsManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GameManager)
ENGINE_REGISTER_OPERATION(GameManager, OnLevelStarted)
ENGINE_REGISTER_OPERATION(GameManager, Restart)
ENGINE_REGISTER_OPERATION(GameManager, UserTriggeredTransitionToNextLevel)
ENGINE_REGISTER_OPERATION(GameManager, MoveToNextLevel)
ENGINE_REGISTER_OPERATION(GameManager, MoveToPreviousLevel)
ENGINE_REGISTER_OPERATION(GameManager, ResetSaves)

namespace {

PlayerPrefsManager* Prefs() {
  return PlayerPrefsManager::Instance();
}

// Without a preferences manager the game counts as being at index 0.
int SavedIndex() {
  return Prefs() ? Prefs()->LevelIndex() : 0;
}

}  // namespace

void GameManager::Awake() {
  // Has to be read before Start turns the light to the menu's target; StartLevel puts this
  // rotation back for each level.
  if (engine::Transform* light = LightTransform()) _initLightRotation = light->Rotation();
  RegisterInstance();
  _curLevel = nullptr;
  // The boot scene's loading screen hands over here once this scene is covered.
  SceneTransitionController::OnGameSceneCovered = [] {
    if (GameManager* manager = Instance()) manager->SceneTransitionComplete();
  };
}

void GameManager::OnDestroy() {
  // An instance that is not the registered one must leave the registration and the hook of the
  // live one alone.
  if (Instance() != this) return;
  UnregisterInstance();
  SceneTransitionController::OnGameSceneCovered = nullptr;
}

engine::Transform* GameManager::LightTransform() const {
  return _lightTransform ? &_lightTransform->GetTransform() : nullptr;
}

void GameManager::Start() {
  if (_mmLightTarget) SetLightRotation(_mmLightTarget->GetTransform().Rotation());
  // No panel until the scene knows what comes first: a first launch goes straight to a
  // lesson, and the menu must not be up under the loading panel meanwhile.
  if (UIManager::Instance()) UIManager::Instance()->Init(UIState::LoadingScreen);
  // With no transition controller nothing will call the hook set in Awake, so the scene completes
  // its own start.
  if (!SceneTransitionController::Instance()) SceneTransitionComplete();
}

void GameManager::SetLightRotation(const glm::quat& rotation) {
  if (engine::Transform* light = LightTransform()) light->SetRotation(rotation);
}

void GameManager::ChangeUIState(UIState state) {
  if (UIManager::Instance()) UIManager::Instance()->ChangeState(state);
}

void GameManager::Cover(std::function<void()> onCovered) {
  if (LevelTransitionController* cover = LevelTransitionController::Instance()) {
    cover->ShowScreen(std::move(onCovered));
  } else {
    onCovered();
  }
}

void GameManager::HideCover() {
  if (LevelTransitionController::Instance()) LevelTransitionController::Instance()->HideScreen();
}

void GameManager::SceneTransitionComplete() {
  bool jump = false;
  if (!_startLevelOverride.empty()) {
    const int index = IndexOfLevel(_startLevelOverride);
    // Used up even when the path is not found, so a later scene start goes by the saved index
    // again.
    _startLevelOverride.clear();
    if (index >= 0 && Prefs()) {
      Prefs()->SetLevelIndex(index);
      jump = true;  // asked for by name: straight in, past the main menu
    }
  }
  // With 3 tutorials, saved indices 0 to 2 go straight into a level and 3 opens the menu.
  // NextLevel lifts the cover itself through StartLevel, hence the early return.
  if (jump || SavedIndex() < LevelsContainer::TutorialCount(_levelsContainer.Get())) {
    NextLevel();
    return;
  }
  HideCover();
  ChangeUIState(UIState::Start);
}

void GameManager::OnLevelStarted() {
  ActionExtensions::SafeInvoke(LevelChosenEvent);
  Cover([this] { NextLevel(); });
}

void GameManager::ReplaceLevel(std::function<void()> then) {
  if (!_curLevel) {
    then();
    return;
  }
  // The callback runs later, and the level may be destroyed by then. The Ref shows that, and
  // `then` still runs so the next level is not held up.
  engine::Ref<Level> level = _curLevel;
  level->Dispose().SetTarget(this).OnComplete([this, level, then = std::move(then)] {
    if (level) {
      level->LevelFinished();
      GetWorld().Destroy(&level->GetObject());
    }
    then();
  });
}

void GameManager::NextLevel() {
  ReplaceLevel([this] { StartLevel(LevelStartSource::Common); });
}

// Leaves the saved index alone, unlike StartByIndex.
void GameManager::Restart() {
  Cover([this] { ReplaceLevel([this] { StartLevel(LevelStartSource::Restart); }); });
}

void GameManager::StartByIndex(int index) {
  if (index < 0) return;
  ReplaceLevel([this, index] {
    // Written only after the old level has finished, so its LevelFinished still runs under the old
    // index, and just before StartLevel picks a template.
    if (Prefs()) Prefs()->SetLevelIndex(index);
    StartLevel(LevelStartSource::Force);
  });
}

void GameManager::StartLevel(LevelStartSource) {
  SetLightRotation(_initLightRotation);
  // The road goes before the level is built, and listeners hear of the built level before the
  // cover lifts. Without a container or template these steps still run, so the screen does not
  // stay covered.
  ActionExtensions::SafeInvoke(RoadShownEvent, false);
  if (_levelsContainer) {
    if (const engine::Template* levelTemplate = _levelsContainer->GetLevelTemplate()) {
      InstantiateLevel(*levelTemplate);
    }
  }
  ActionExtensions::SafeInvoke(LevelBuiltEvent);
  HideCover();
  ChangeUIState(UIState::ActionPhase);
}

void GameManager::InstantiateLevel(const engine::Template& levelTemplate) {
  engine::Object* root = GetWorld().Instantiate(levelTemplate);
  _curLevel = root ? root->GetComponent<Level>() : nullptr;
  if (!root) return;
  // Names the object after the template's own "name" entry; if that is absent or not a string, the
  // instantiated name stays.
  if (const auto name = levelTemplate.Root().find("name");
      name != levelTemplate.Root().end() && name->is_string()) {
    root->SetName(name->get<std::string>());
  }
}

int GameManager::CurLevelReward() const {
  // Without a current level the reward is that of a common one.
  const LevelType type = _curLevel ? _curLevel->LevelType() : LevelType::Common;
  return SettingsFacade::Instance().GameSettings().CoinsFor(type);
}

void GameManager::FinishLevel(bool success, bool withoutTransition) {
  // Saved before the delay or the cover, while the finished level is still current: the reward
  // depends on its type. A loss leaves the index as it is, so the same index comes up again.
  if (success && Prefs()) {
    Prefs()->AdvanceProgress(1, CurLevelReward());
  }
  if (withoutTransition) {
    Cover([this] { NextLevel(); });
    return;
  }
  const auto& juice = SettingsFacade::Instance().JuiceSettings();
  // The end screen waits for the interval set in the juice settings, with separate values for a
  // win and a loss.
  if (success) {
    CallAfter([this] { MoveToWinScreen(); },
              juice.WinScreen().IntervalBetweenCameraAndScreenTransition);
  } else {
    CallAfter([this] { MoveToLoseScreen(); },
              juice.LoseScreen().IntervalBetweenCameraAndScreenTransition);
  }
}

void GameManager::MoveToWinScreen() {
  ChangeUIState(UIState::Finish);
}

void GameManager::MoveToLoseScreen() {
  ChangeUIState(UIState::Lose);
}

void GameManager::MoveToNextLevel() {
  // Skips ahead with no coins and no win needed.
  if (Prefs()) Prefs()->AdvanceProgress(1, 0);
  Cover([this] { NextLevel(); });
}

void GameManager::MoveToPreviousLevel() {
  if (Prefs()) Prefs()->AdvanceProgress(-1, 0);
  Cover([this] { NextLevel(); });
}

void GameManager::AddCurrencyWithUIRefresh(int amount) {
  if (Prefs()) Prefs()->AddCoins(amount);
  ActionExtensions::SafeInvoke(CurrencyRefreshEvent);
}

void GameManager::ResetSaves() {
  if (Prefs()) Prefs()->DeleteAll();
  ActionExtensions::SafeInvoke(CurrencyRefreshEvent);
  // Goes on without a cover: the old level is disposed and the next one built in view.
  NextLevel();
}

void GameManager::DestroyLevel() {
  if (!_curLevel) return;
  // Immediate, without the Dispose and LevelFinished calls that ReplaceLevel makes. Clearing the
  // reference lets the next ReplaceLevel go straight on to building.
  GetWorld().Destroy(&_curLevel->GetObject());
  _curLevel = nullptr;
}

void GameManager::UserTriggeredTransitionToNextLevel() {
  // After a win the saved index already points at the next level. With 3 tutorials, winning the
  // second leaves index 2 and goes straight on, while winning the third leaves 3 and may return to
  // the road.
  const bool toRoad = SavedIndex() >= LevelsContainer::TutorialCount(_levelsContainer.Get()) &&
                      SettingsFacade::Instance().GameSettings().TransitionToMmOnComplete();
  if (!toRoad) {
    Cover([this] { NextLevel(); });
    return;
  }
  Cover([this] {
    // The level goes and the camera event fires while the screen is still covered; the road is
    // announced only after the cover is told to lift.
    DestroyLevel();
    ActionExtensions::SafeInvoke(ReturningToRoadEvent);
    HideCover();
    ActionExtensions::SafeInvoke(RoadShownEvent, true);
    ChangeUIState(UIState::Start);
    if (_mmLightTarget) SetLightRotation(_mmLightTarget->GetTransform().Rotation());
  });
}

// Tutorials come first in the index, then the levels: with 3 tutorials, the level at position 2
// has index 5. If a path is listed twice, the first match wins.
int GameManager::IndexOfLevel(const std::string& path) const {
  if (!_levelsContainer) return -1;
  const auto& tutorials = _levelsContainer->Tutorials();
  for (size_t i = 0; i < tutorials.size(); ++i) {
    if (tutorials[i].Path() == path) return static_cast<int>(i);
  }
  const auto& levels = _levelsContainer->Levels();
  for (size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].Path() == path) return static_cast<int>(tutorials.size() + i);
  }
  return -1;
}

}  // namespace game
