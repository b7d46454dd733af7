/*
 * Sets up the application in Awake, then runs two things side by side: a timed routine that
 * requests the game scene, and an Update that prepares audio clips.
 */
#include "game/flow/AppManager.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AppManager)

void AppManager::Awake() {
  RegisterInstance();
  engine::Application& app = GetWorld().GetApplication();
  app.SetTargetFrameRate(_targetFramerate);
  app.SetOrientation(engine::ScreenOrientation::Portrait);
  GetWorld().DontDestroyOnLoad(&GetObject());
}

void AppManager::Update() {
  if (_clipsReady >= _preparedClips.size()) return;
  const engine::AudioClip* clip = _preparedClips[_clipsReady].Get();
  // Clips go in list order: a null one is passed over, and any other stays current until
  // PrepareStep returns true.
  if (!clip || clip->PrepareStep()) ++_clipsReady;
}

void AppManager::OnDestroy() {
  UnregisterInstance();
}

void AppManager::Start() {
  StartRoutine(DealyLoadGameScene(_loadingScreenTime));
}

engine::Routine AppManager::DealyLoadGameScene(float delay) {
  co_await engine::WaitSeconds(delay);
  if (_sceneTransitionController) _sceneTransitionController->LoadScene(_gameEntrySceneName);
}

}  // namespace game
