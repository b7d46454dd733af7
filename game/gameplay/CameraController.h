#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/CameraState.h"
#include "game/juice/LevelCameraSettings.h"
#include "game/juice/ShakeConfiguration.h"
#include "game/settings/CameraSettings.h"

namespace game {

// Moves the camera rig between the road, the level's first pose, its action-phase pose and
// its end-screen pose, following the current destination smoothly after every other
// update; tweens the field of view and size, shakes, and switches the confetti.
class CameraController final : public engine::Component {
  ENGINE_COMPONENT(CameraController)
 public:
  static CameraController* Instance;

  engine::Camera* Camera() const { return _camera.Get(); }
  CameraState CurrentState() const { return _currentState; }

  void Init(LevelCameraSettings* settings);
  void ChangeState(CameraState newState);
  void ZoomInRoad();
  void ZoomOutRoad();
  void Reset();
  void ResetVfx();
  void WinVFX();
  void DoLoseShake();
  void DoShake(const ShakeConfiguration& config);
  void SetDestination(engine::Object* destination);
  void SetDestination(engine::Object* destination, float speed);
  // A negative duration takes the settings' default.
  void SetFov(float fov, engine::Ease ease, float duration);
  void SetSize(float size, engine::Ease ease, float duration);
  void SetActiveConfetti(bool active);

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  glm::vec3 ZoomedRoadPosition() const;

  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::Object> _winConfettiBlast;
  engine::Ref<engine::Object> _confettiVfx;
  engine::Ref<engine::Object> _pivot;
  engine::Ref<engine::Object> _roadPosition;
  float _zoomDistance = 0;
  float _zoomInTime = 0;
  float _zoomOutTime = 0;
  int _roadFOV = 60;

  engine::Ref<engine::Object> _currentDestination;
  CameraState _currentState = CameraState::None;
  engine::Tween _fovTween;
  engine::Tween _sizeTween;
  float _currentSpeed = 0;
  const game::CameraSettings* _cameraSettings = nullptr;
  engine::Ref<LevelCameraSettings> _levelCameraSettings;
};

}  // namespace game
