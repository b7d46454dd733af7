#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/common/SceneSingleton.h"
#include "game/data/CameraSettings.h"
#include "game/data/CameraState.h"
#include "game/data/LevelCameraSettings.h"
#include "game/data/ShakeConfiguration.h"
#include "game/data/UIState.h"
#include "game/presentation/LevelFraming.h"

namespace game {

class Level;

// Moves the camera rig between the road, the level's first pose, its action-phase pose and
// its end-screen pose, following the current destination smoothly after every other
// update; tweens the field of view and size, shakes, and switches the confetti. A level's
// play poses are moved to frame its playfield between the HUD band and the booster band
// at the current screen shape, and again whenever that shape changes.
class CameraController final : public engine::Component, public SceneSingleton<CameraController> {
  ENGINE_COMPONENT(CameraController)
 public:
  engine::Camera* Camera() const { return _camera.Get(); }
  CameraState CurrentState() const { return _currentState; }
  engine::Object* Pivot() const { return _pivot.Get(); }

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
  // The part of the screen the playfield is framed into: inside the side margins, between
  // the top band's bottom edge and the bottom band's top edge.
  ScreenWindow PlayfieldWindow() const;

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnReturningToRoad();
  void OnStateChanging(UIState state);
  void OnActionPhaseStarted(Level* level);
  void OnLevelDecided(Level* level, bool won);
  void OnEndScreen(Level* level, bool won);
  glm::vec3 ZoomedRoadPosition() const;
  // Moves the level's play poses so that the playfield fits the current window.
  // Fits the end-screen pose to the whole screen, the board whole behind the card.
  void FrameEndScreen();
  void FrameLevel();
  bool FramingChanged() const;
  // Opens the level's clock once the glide into play has come to rest.
  void ReleaseClockOnArrival(float distanceLeft);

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
  // The pivot's zoom towards or away from the road; the level's glide takes the pivot over.
  engine::Tween _roadTween;
  float _currentSpeed = 0;
  const game::CameraSettings* _cameraSettings = nullptr;
  engine::Ref<LevelCameraSettings> _levelCameraSettings;

  engine::Ref<engine::RectTransform> _hudBand;
  engine::Ref<engine::RectTransform> _boosterBand;
  // Taken at Init, before bottles start leaving, so the framing holds through the level.
  std::vector<glm::vec3> _playfield;
  glm::vec3 _initFromAp{0.0f};  // the authored init pose relative to the play pose
  int _playfieldPendingFrames = 0;
  bool _hasFittedSize = false;
  float _fittedSize = 0;
  glm::vec4 _framedFor{0.0f};  // screen size and band edges the poses were fitted to
  float _glideDistance = 0;    // the longest way left seen on the glide into play
};

}  // namespace game
