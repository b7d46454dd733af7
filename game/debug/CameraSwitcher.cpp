/*
 * Polls three keys and sends the camera either to an authored pose or back to the current level's
 * play pose. NextCamera and PreviousCamera move a wrapping index and pass it to EnableCamera,
 * which hands field of view, size and destination to the shared CameraController.
 */
#include "game/debug/CameraSwitcher.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/GameManager.h"
#include "game/presentation/CameraController.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CameraSwitcher)

void CameraSwitcher::Update() {
  const engine::Input& input = GetWorld().GetInput();
  // The chain lets one key act per frame, with the previous key winning over the others.
  if (input.GetKeyDown(_previousCamera)) {
    PreviousCamera();
  } else if (input.GetKeyDown(_nextCamera)) {
    NextCamera();
  } else if (input.GetKeyDown(_defaultCamera)) {
    EnableCamera(-1);
  }
}

void CameraSwitcher::NextCamera() {
  if (_cameraConfigs.empty()) return;
  // The index starts at -1, so the first step lands on 0; with three poses, 2 wraps back to 0.
  _currentCameraIdx = (_currentCameraIdx + 1) % static_cast<int>(_cameraConfigs.size());
  EnableCamera(_currentCameraIdx);
}

void CameraSwitcher::PreviousCamera() {
  if (_cameraConfigs.empty()) return;
  // Both 0 and the initial -1 drop below zero here and wrap to the last pose.
  if (--_currentCameraIdx < 0) _currentCameraIdx = static_cast<int>(_cameraConfigs.size()) - 1;
  EnableCamera(_currentCameraIdx);
}

void CameraSwitcher::EnableCamera(int index) {
  CameraController* camera = CameraController::Instance();
  if (!camera) return;
  if (index >= 0) {
    // An index past the end leaves the camera as it is.
    if (index >= static_cast<int>(_cameraConfigs.size())) return;
    const CameraSwitchConfig& config = _cameraConfigs[static_cast<size_t>(index)];
    camera->SetFov(config.Fov, config.Ease, config.Duration);
    camera->SetSize(config.Size, config.Ease, config.Duration);
    camera->SetDestination(config.Transform.Get(), config.Lerp);
    return;
  }
  // Outside a level there is no play pose to go back to.
  GameManager* manager = GameManager::Instance();
  Level* level = manager ? manager->CurLevel() : nullptr;
  LevelCameraSettings* poses = level ? level->LevelCameraSettings() : nullptr;
  if (!poses) return;
  const CameraConfig& pose = poses->APCameraConfig();
  const auto& settings = SettingsFacade::Instance().CameraSettings();
  camera->SetFov(pose.Fov, settings.FromApInitToApFovEase(), settings.CameraFovChangeDuration());
  camera->SetSize(pose.Size, settings.FromApInitToApFovEase(), settings.CameraFovChangeDuration());
  camera->SetDestination(pose.Location.Get(), settings.FromApInitToApSpeed());
}

}  // namespace game
