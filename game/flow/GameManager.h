#pragma once
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/common/SceneSingleton.h"
#include "game/data/LevelStartSource.h"
#include "game/flow/Level.h"
#include "game/flow/LevelsContainer.h"

namespace game {

// Carries the player through the endless level sequence: picks the template for the saved
// level index, creates and replaces the level behind the cover, saves progress when a
// level is won, and moves the UI between the main menu, the level and the end screens.
class GameManager final : public engine::Component, public SceneSingleton<GameManager> {
  ENGINE_COMPONENT(GameManager)
 public:
  // False when the main-menu road goes away for a level, true when the game returns to
  // it; the road and its marker listen (the marker walks to the next level's node).
  static inline engine::Event<bool> RoadShownEvent;
  // Play was pressed on the road: the camera zooms in while the cover comes down.
  static inline engine::Event<> LevelChosenEvent;
  // A level was built under the cover, just before it lifts.
  static inline engine::Event<> LevelBuiltEvent;
  // The level is gone under the cover and the road comes back: the camera returns to it
  // before the road's own listeners walk the marker.
  static inline engine::Event<> ReturningToRoadEvent;
  // Coins changed outside a level's reward; the coin counter and the upgrade panel
  // refresh on it.
  engine::Event<> CurrencyRefreshEvent;

  game::LevelsContainer* LevelsContainer() const { return _levelsContainer.Get(); }
  engine::Transform* LightTransform() const;
  Level* CurLevel() const { return _curLevel.Get(); }
  // The coins the current level pays when won, by its type; the win screen shows this.
  int CurLevelReward() const;

  void OnLevelStarted();
  void FinishLevel(bool success, bool withoutTransition);
  void MoveToWinScreen();
  void MoveToLoseScreen();
  void MoveToNextLevel();
  void MoveToPreviousLevel();
  void NextLevel();
  void StartByIndex(int index);
  void Restart();
  void AddCurrencyWithUIRefresh(int amount);
  void ResetSaves();
  void UserTriggeredTransitionToNextLevel();
  void SceneTransitionComplete();
  void StartLevel(LevelStartSource source);
  void InstantiateLevel(const engine::Template& levelTemplate);

  // The absolute saved index of a listed level template ("Levels/Small"), or -1.
  int IndexOfLevel(const std::string& path) const;
  // Where the next game scene start begins instead of the saved index (the command line's
  // level choice); an empty path starts from the saved index.
  static void SetStartLevelOverride(std::string path) { _startLevelOverride = std::move(path); }

  void Visit(engine::Fields& f) override {
    f("_levelsContainer", _levelsContainer);
    f("_lightTransform", _lightTransform);
    f("_mmLightTarget", _mmLightTarget);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Covers the screen, then runs the action; at once when the scene has no cover.
  void Cover(std::function<void()> onCovered);
  void HideCover();
  void ChangeUIState(UIState state);
  void SetLightRotation(const glm::quat& rotation);
  // Disposes the live level, then on the next tween update finishes and destroys it and
  // calls `then`; calls `then` at once without a live level.
  void ReplaceLevel(std::function<void()> then);
  void DestroyLevel();

  engine::Ref<game::LevelsContainer> _levelsContainer;
  engine::Ref<engine::Object> _lightTransform;
  engine::Ref<engine::Object> _mmLightTarget;
  glm::quat _initLightRotation{1, 0, 0, 0};
  engine::Ref<Level> _curLevel;
  static inline std::string _startLevelOverride;
};

}  // namespace game
