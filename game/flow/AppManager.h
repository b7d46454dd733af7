#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Fields.h"
#include "game/common/SceneSingleton.h"
#include "game/flow/SceneTransitionController.h"

namespace game {

// The boot object: fixes the frame rate and the orientation, survives the scene load,
// and after its loading time asks the loading screen to bring in the game scene.
class AppManager final : public engine::Component, public SceneSingleton<AppManager> {
  ENGINE_COMPONENT(AppManager)
 public:
  void Visit(engine::Fields& f) override {
    f("_targetFramerate", _targetFramerate);
    f("_gameEntrySceneName", _gameEntrySceneName);
    f("_loadingScreenTime", _loadingScreenTime);
    f("_sceneTransitionController", _sceneTransitionController);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine DealyLoadGameScene(float delay);

  int _targetFramerate = 60;
  std::string _gameEntrySceneName;
  float _loadingScreenTime = 0;
  engine::Ref<SceneTransitionController> _sceneTransitionController;
};

}  // namespace game
