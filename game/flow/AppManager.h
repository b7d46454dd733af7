#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Fields.h"
#include "game/common/SceneSingleton.h"
#include "game/flow/SceneTransitionController.h"

namespace game {

// The boot object: fixes the frame rate and the orientation, survives the scene load,
// and after its loading time asks the loading screen to bring in the game scene. Behind the
// loading panel it makes the music's samples a step a frame, so the first track does not
// stall the frame the game scene starts it in.
class AppManager final : public engine::Component, public SceneSingleton<AppManager> {
  ENGINE_COMPONENT(AppManager)
 public:
  void Visit(engine::Fields& f) override {
    f("_targetFramerate", _targetFramerate);
    f("_gameEntrySceneName", _gameEntrySceneName);
    f("_loadingScreenTime", _loadingScreenTime);
    f("_sceneTransitionController", _sceneTransitionController);
    f("_preparedClips", _preparedClips);
  }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine DealyLoadGameScene(float delay);

  int _targetFramerate = 60;
  std::string _gameEntrySceneName;
  float _loadingScreenTime = 0;
  engine::Ref<SceneTransitionController> _sceneTransitionController;
  std::vector<engine::AssetRef<engine::AudioClip>> _preparedClips;
  size_t _clipsReady = 0;
};

}  // namespace game
