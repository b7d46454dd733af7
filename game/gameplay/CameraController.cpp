/*
 * Moves a pivot object and its camera in two ways. Road zooms, lens changes and shakes run as
 * tweens, while ChangeState picks a pose from the level's settings and LateUpdate pulls the pivot
 * towards it each frame until the state is None. Init has to run before ChangeState can choose a
 * pose, since it stores the settings that poses, speeds and default durations come from. Reset
 * ends the pull and puts the pivot back on the road.
 */
#include "game/gameplay/CameraController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/sound/AudioManager.h"
#include "game/settings/SettingsFacade.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CameraController)

CameraController* CameraController::Instance = nullptr;

void CameraController::Visit(engine::Fields& f) {
  f("_camera", _camera);
  f("_winConfettiBlast", _winConfettiBlast);
  f("_confettiVfx", _confettiVfx);
  f("_pivot", _pivot);
  f("_roadPosition", _roadPosition);
  f("_zoomDistance", _zoomDistance);
  f("_zoomInTime", _zoomInTime);
  f("_zoomOutTime", _zoomOutTime);
  f("_roadFOV", _roadFOV);
}

void CameraController::Awake() {
  Instance = this;
  if (_camera) _camera->SetDepthTexture(true);
}

void CameraController::OnDestroy() {
  // A newer controller may have taken over Instance in its Awake; that one must stay registered.
  if (Instance == this) Instance = nullptr;
}

glm::vec3 CameraController::ZoomedRoadPosition() const {
  // Both references are used unchecked, so callers test them first. The result follows the pivot's
  // present rotation: a road position of (0, 5, 0), a forward of (0, 0, 1) and a distance of 3
  // give (0, 5, 3).
  return _roadPosition->GetTransform().LocalPosition() +
         _pivot->GetTransform().Forward() * _zoomDistance;
}

void CameraController::Reset() {
  GetWorld().System<engine::RenderSettings>().SetFog(true);
  if (_camera) _camera->SetFieldOfView(static_cast<float>(_roadFOV));
  // With any other state LateUpdate would pull the pivot off the road again, towards the last
  // destination.
  _currentState = CameraState::None;
  if (_pivot && _roadPosition) {
    _pivot->GetTransform().SetLocalPosition(_roadPosition->GetTransform().LocalPosition());
    _pivot->GetTransform().SetLocalRotation(_roadPosition->GetTransform().LocalRotation());
  }
}

void CameraController::ZoomInRoad() {
  if (_winConfettiBlast) _winConfettiBlast->SetActive(false);
  if (!_pivot || !_roadPosition) return;
  GetWorld().System<engine::TweenSystem>().LocalPosition(_pivot->GetTransform(),
                                                         ZoomedRoadPosition(), _zoomInTime);
}

void CameraController::ZoomOutRoad() {
  if (!_pivot || !_roadPosition) return;
  // Jumps to the zoomed position first, so the move out starts from the same place however far an
  // earlier zoom in got.
  _pivot->GetTransform().SetLocalPosition(ZoomedRoadPosition());
  GetWorld().System<engine::TweenSystem>().LocalPosition(
      _pivot->GetTransform(), _roadPosition->GetTransform().LocalPosition(), _zoomOutTime);
}

void CameraController::Init(LevelCameraSettings* settings) {
  _cameraSettings = &SettingsFacade::Instance().CameraSettings();
  _levelCameraSettings = settings;
  // The settings must not be null: they are read here without a check.
  const CameraConfig& pose = settings->InitApCameraConfig();
  if (_pivot && pose.Location) {
    // The first pose is taken over at once, without the gradual approach. World coordinates are
    // used because the pose object need not share the pivot's parent.
    _pivot->GetTransform().SetPosition(pose.Location->GetTransform().Position());
    _pivot->GetTransform().SetRotation(pose.Location->GetTransform().Rotation());
  }
  if (_camera) _camera->SetFieldOfView(pose.Fov);  // the first pose's size is not applied
  SetActiveConfetti(false);
}

void CameraController::ChangeState(CameraState newState) {
  _currentState = newState;
  // None only stops the pull in LateUpdate; lens tweens already running go on. Without settings
  // the new state is still kept, and the destination and speed stay as they were.
  if (newState == CameraState::None || !_levelCameraSettings || !_cameraSettings) return;
  // Any state other than None and MoveToAP takes the win pose with its speed and easing.
  const bool toAp = newState == CameraState::MoveToAP;
  const CameraConfig& pose =
      toAp ? _levelCameraSettings->APCameraConfig() : _levelCameraSettings->WinCameraConfig();
  const float speed =
      toAp ? _cameraSettings->FromApInitToApSpeed() : _cameraSettings->FromApToEndScreenSpeed();
  const engine::Ease ease =
      toAp ? _cameraSettings->FromApInitToApFovEase() : _cameraSettings->FromApToEndScreenFovEase();
  // Field of view matters to a perspective camera and size to an orthographic one, so both are
  // changed and the pose fits either projection.
  SetFov(pose.Fov, ease, -1);
  SetSize(pose.Size, ease, -1);
  SetDestination(pose.Location.Get(), speed);
}

void CameraController::SetDestination(engine::Object* destination) {
  // The speed stays as last set. It begins at 0, and at 0 LateUpdate leaves the pivot where it is.
  _currentDestination = destination;
}

void CameraController::SetDestination(engine::Object* destination, float speed) {
  _currentDestination = destination;
  _currentSpeed = speed;
}

void CameraController::SetFov(float fov, engine::Ease ease, float duration) {
  if (!_camera) return;
  // A duration of 0 counts as given. Only a negative one reads the settings, which needs Init to
  // have run.
  const float d = duration >= 0 ? duration : _cameraSettings->CameraFovChangeDuration();
  // The tween's callbacks hold their own Ref and test it, as the camera may be destroyed while the
  // tween runs.
  engine::Ref<engine::Camera> camera = _camera;
  // A newer change replaces one still running, or the older would finish last and win.
  _fovTween.Kill();
  _fovTween = GetWorld()
                  .System<engine::TweenSystem>()
                  .Float([camera] { return camera ? camera->FieldOfView() : 0.0f; },
                         [camera](float v) {
                           if (camera) camera->SetFieldOfView(v);
                         },
                         fov, d)
                  .SetEase(ease)
                  .SetTarget(_camera.Get());
}

void CameraController::SetSize(float size, engine::Ease ease, float duration) {
  if (!_camera) return;
  const float d = duration >= 0 ? duration : _cameraSettings->CameraFovChangeDuration();
  engine::Ref<engine::Camera> camera = _camera;
  // Size has its own handle, so replacing its tween leaves a running field of view change alone.
  _sizeTween.Kill();
  _sizeTween = GetWorld()
                   .System<engine::TweenSystem>()
                   .Float([camera] { return camera ? camera->OrthographicSize() : 0.0f; },
                          [camera](float v) {
                            if (camera) camera->SetOrthographicSize(v);
                          },
                          size, d)
                   .SetEase(ease)
                   .SetTarget(_camera.Get());
}

void CameraController::ResetVfx() {
  if (_winConfettiBlast) _winConfettiBlast->SetActive(false);
}

void CameraController::WinVFX() {
  // The blast stays on until ResetVfx or ZoomInRoad switches it off.
  if (_winConfettiBlast) _winConfettiBlast->SetActive(true);
  if (auto* audio = AudioManager::Instance()) {
    audio->Play(&GetObject(), SettingsFacade::Instance().JuiceSettings().WinScreen().ConfettiSound);
  }
}

void CameraController::SetActiveConfetti(bool active) {
  // This is a separate object from the win blast; Init switches it off for each level it sets up.
  if (_confettiVfx) _confettiVfx->SetActive(active);
}

void CameraController::DoLoseShake() {
  DoShake(SettingsFacade::Instance().JuiceSettings().LoseScreen().CameraShake);
}

void CameraController::DoShake(const ShakeConfiguration& config) {
  if (!_camera) return;
  // The shake acts on the camera's own transform while LateUpdate writes the pivot's, so with the
  // two on separate objects neither overwrites the other.
  GetWorld().System<engine::TweenSystem>().PositionShake(_camera->GetTransform(), config.Duration,
                                                         config.Strength, config.Vibrato,
                                                         config.Randomness, false, true);
}

void CameraController::LateUpdate() {
  // The destination is tested each frame because it may be destroyed while the state is still set.
  if (_currentState == CameraState::None || !_currentDestination || !_pivot) return;
  // Exponential approach: a share of the remaining way each frame, never quite there.
  const float t = std::clamp(GetWorld().GetTime().DeltaTime() * _currentSpeed, 0.0f, 1.0f);
  engine::Transform& pivot = _pivot->GetTransform();
  const engine::Transform& destination = _currentDestination->GetTransform();
  // A frame of 0.02 s at speed 5 gives t = 0.1, so from 0 towards 10 the pivot reaches 1, then
  // 1.9. A frame of 0.5 s would give 2.5; clamped to 1, it lands on the destination instead of
  // overshooting.
  pivot.SetPosition(pivot.Position() + (destination.Position() - pivot.Position()) * t);
  glm::quat from = pivot.Rotation(), to = destination.Rotation();
  if (glm::dot(from, to) < 0) to = -to;  // the short way round
  // A blend of two unit quaternions is shorter than 1 and would not be a pure rotation: halfway
  // between two a quarter turn apart its length is about 0.92.
  pivot.SetRotation(glm::normalize(from * (1 - t) + to * t));
}

}  // namespace game
