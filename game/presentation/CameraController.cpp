/*
 * Drives one pivot in two ways: tweens move it for the road zooms, and LateUpdate eases it towards
 * a destination object during a level. Game, UI and level events choose between them. For a level,
 * Init measures the playfield, fits the poses and puts the pivot at the first pose; ChangeState
 * then picks the destination, speed, field of view and size. Init has to come first, since
 * ChangeState reads the settings and the fitted size it stores. Poses are scene objects that get
 * moved, so LateUpdate follows a refitted pose without being told.
 */
#include "game/presentation/CameraController.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/TweenSystem.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameTimer.h"
#include "game/flow/Level.h"
#include "game/flow/UIManager.h"
#include "game/services/AudioManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CameraController)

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
  f("_hudBand", _hudBand);
  f("_boosterBand", _boosterBand);
}

void CameraController::Awake() {
  RegisterInstance();
  if (_camera) _camera->SetDepthTexture(true);
  GameManager::LevelChosenEvent.Subscribe(this, &CameraController::ZoomInRoad);
  GameManager::LevelBuiltEvent.Subscribe(this, &CameraController::ResetVfx);
  GameManager::ReturningToRoadEvent.Subscribe(this, &CameraController::OnReturningToRoad);
  UIManager::StateChangingEvent.Subscribe(this, &CameraController::OnStateChanging);
  Level::ActionPhaseStartedEvent.Subscribe(this, &CameraController::OnActionPhaseStarted);
  Level::LevelDecidedEvent.Subscribe(this, &CameraController::OnLevelDecided);
  Level::EndScreenEvent.Subscribe(this, &CameraController::OnEndScreen);
}

void CameraController::OnDestroy() {
  GameManager::LevelChosenEvent.Unsubscribe(this, &CameraController::ZoomInRoad);
  GameManager::LevelBuiltEvent.Unsubscribe(this, &CameraController::ResetVfx);
  GameManager::ReturningToRoadEvent.Unsubscribe(this, &CameraController::OnReturningToRoad);
  UIManager::StateChangingEvent.Unsubscribe(this, &CameraController::OnStateChanging);
  Level::ActionPhaseStartedEvent.Unsubscribe(this, &CameraController::OnActionPhaseStarted);
  Level::LevelDecidedEvent.Unsubscribe(this, &CameraController::OnLevelDecided);
  Level::EndScreenEvent.Unsubscribe(this, &CameraController::OnEndScreen);
  UnregisterInstance();
}

// Reset comes first because it ends the level's following; otherwise LateUpdate would pull the
// pivot away from the zoom that starts next.
void CameraController::OnReturningToRoad() {
  Reset();
  ZoomOutRoad();
}

void CameraController::OnStateChanging(UIState state) {
  // The loading screen keeps whatever projection was in use. Past this check, an orthographic
  // setup shows the Start state in perspective and the other states orthographically; a
  // perspective setup is never touched.
  if (state == UIState::LoadingScreen) return;
  if (SettingsFacade::Instance().GameSettings().APCameraType() != CameraType::Orthographic) return;
  if (_camera) _camera->SetOrthographic(state != UIState::Start);
}

void CameraController::OnActionPhaseStarted(Level* level) {
  // The order matters: Init fits the poses and the size that ChangeState then starts moving
  // towards. The level's camera settings must not be null, as Init reads them at once.
  Init(level->LevelCameraSettings());
  ChangeState(CameraState::MoveToAP);
  // The clock is the player's: it waits while the board glides into view.
  _glideDistance = 0;
  if (GameTimer* timer = GameTimer::Instance()) timer->HoldUntilPlayable();
}

// Called by LateUpdate with the distance left after the frame's move. It does nothing unless the
// timer is being held, and it waits while the playfield is still due to be measured again, because
// that step puts the pivot back at the start of the glide.
void CameraController::ReleaseClockOnArrival(float distanceLeft) {
  GameTimer* timer = GameTimer::Instance();
  if (!timer || !timer->HeldUntilPlayable() || _playfieldPendingFrames > 0) return;
  // The longest distance seen is the yardstick, so a refit that moves the destination further off
  // also lengthens the glide. With a longest distance of 10, the clock opens once 0.5 or less is
  // left.
  _glideDistance = std::max(_glideDistance, distanceLeft);
  // The approach never quite ends: a twentieth of the way left looks at rest.
  constexpr float kRestShare = 0.05f;
  // In a state other than MoveToAP the distance is not considered, so a held clock cannot stay
  // stuck when the camera is sent elsewhere.
  if (_currentState == CameraState::MoveToAP && distanceLeft > kRestShare * _glideDistance) {
    return;
  }
  timer->BoardPlayable();
}

void CameraController::OnLevelDecided(Level*, bool won) {
  if (!won && SettingsFacade::Instance().JuiceSettings().LoseScreen().ShakeEnabled) DoLoseShake();
}

void CameraController::OnEndScreen(Level*, bool won) {
  if (won) WinVFX();
  ChangeState(CameraState::MoveToEndScreen);
}

// Dereferences both the pivot and the road position, so callers check them first.
glm::vec3 CameraController::ZoomedRoadPosition() const {
  return _roadPosition->GetTransform().LocalPosition() +
         _pivot->GetTransform().Forward() * _zoomDistance;
}

void CameraController::Reset() {
  GetWorld().System<engine::RenderSettings>().SetFog(true);
  if (_camera) _camera->SetFieldOfView(static_cast<float>(_roadFOV));
  // With the state at None, LateUpdate stops following the level's destination and the road pose
  // set below holds.
  _currentState = CameraState::None;
  if (_pivot && _roadPosition) {
    _pivot->GetTransform().SetLocalPosition(_roadPosition->GetTransform().LocalPosition());
    _pivot->GetTransform().SetLocalRotation(_roadPosition->GetTransform().LocalRotation());
  }
}

void CameraController::ZoomInRoad() {
  if (_winConfettiBlast) _winConfettiBlast->SetActive(false);
  if (!_pivot || !_roadPosition) return;
  _roadTween.Kill();
  _roadTween = GetWorld().System<engine::TweenSystem>().LocalPosition(
      _pivot->GetTransform(), ZoomedRoadPosition(), _zoomInTime);
}

void CameraController::ZoomOutRoad() {
  if (!_pivot || !_roadPosition) return;
  // The pivot is put at the zoomed point before the tween is made, so the way out mirrors
  // ZoomInRoad: it starts where that one ends and finishes at the road position.
  _pivot->GetTransform().SetLocalPosition(ZoomedRoadPosition());
  _roadTween.Kill();
  _roadTween = GetWorld().System<engine::TweenSystem>().LocalPosition(
      _pivot->GetTransform(), _roadPosition->GetTransform().LocalPosition(), _zoomOutTime);
}

void CameraController::Init(LevelCameraSettings* settings) {
  _cameraSettings = &SettingsFacade::Instance().CameraSettings();
  _levelCameraSettings = settings;
  _playfield = PlayfieldCorners(settings->GetObject());
  const CameraConfig& init = settings->InitApCameraConfig();
  const CameraConfig& ap = settings->APCameraConfig();
  // Measured before FrameLevel moves either pose, so it is the authored offset. With the play pose
  // at (0, 10, -5) and the init pose at (0, 14, -9) it is (0, 4, -4); if the fit moves the play
  // pose to (1, 12, -6), the init pose goes to (1, 16, -10).
  _initFromAp = init.Location && ap.Location ? init.Location->GetTransform().Position() -
                                                   ap.Location->GetTransform().Position()
                                             : glm::vec3(0.0f);
  // Forgets the previous level's size; if no orthographic fit succeeds, ChangeState falls back to
  // the size written in the pose.
  _hasFittedSize = false;
  // Counted down by LateUpdate: 2 becomes 1 on the first call and 0 on the second, which is when
  // the playfield is measured again.
  _playfieldPendingFrames = 2;
  FrameLevel();
  // A level chosen from the menu comes in while the road zoom may still run: left alone
  // it keeps pulling the pivot back to the road, and the glide starts from there.
  _roadTween.Kill();
  const CameraConfig& pose = settings->InitApCameraConfig();
  if (_pivot && pose.Location) {
    _pivot->GetTransform().SetPosition(pose.Location->GetTransform().Position());
    _pivot->GetTransform().SetRotation(pose.Location->GetTransform().Rotation());
  }
  if (_camera) _camera->SetFieldOfView(pose.Fov);  // the first pose's size is not applied
  SetActiveConfetti(false);
}

void CameraController::ChangeState(CameraState newState) {
  _currentState = newState;
  // None just records the state, and so does a call made before Init has supplied the settings.
  // The old destination stays stored, but LateUpdate ignores it while the state is None.
  if (newState == CameraState::None || !_levelCameraSettings || !_cameraSettings) return;
  const bool toAp = newState == CameraState::MoveToAP;
  // Any state other than MoveToAP takes the end-screen pose, speed and ease from here on, so a new
  // state needs its own case.
  const CameraConfig& pose =
      toAp ? _levelCameraSettings->APCameraConfig() : _levelCameraSettings->WinCameraConfig();
  if (!toAp) FrameEndScreen();
  const float speed =
      toAp ? _cameraSettings->FromApInitToApSpeed() : _cameraSettings->FromApToEndScreenSpeed();
  const engine::Ease ease =
      toAp ? _cameraSettings->FromApInitToApFovEase() : _cameraSettings->FromApToEndScreenFovEase();
  SetFov(pose.Fov, ease, -1);
  SetSize(toAp && _hasFittedSize ? _fittedSize : pose.Size, ease, -1);
  // A pose without a location clears the destination; LateUpdate then leaves the pivot where it
  // is.
  SetDestination(pose.Location.Get(), speed);
}

void CameraController::SetDestination(engine::Object* destination) {
  _currentDestination = destination;
}

void CameraController::SetDestination(engine::Object* destination, float speed) {
  _currentDestination = destination;
  _currentSpeed = speed;
}

void CameraController::SetFov(float fov, engine::Ease ease, float duration) {
  if (!_camera) return;
  // The default comes from _cameraSettings, which Init sets, so a negative duration may be passed
  // only after Init has run.
  const float d = duration >= 0 ? duration : _cameraSettings->CameraFovChangeDuration();
  // The closures hold their own reference and test it on each call, because the tween runs on
  // after this method returns.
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
  // As with the field of view, the running tween is stopped first. LateUpdate can start a new size
  // change in mid-glide when the screen shape changes.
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

// Undoes WinVFX when a new level is built; ZoomInRoad switches the same object off as well.
void CameraController::ResetVfx() {
  if (_winConfettiBlast) _winConfettiBlast->SetActive(false);
}

void CameraController::WinVFX() {
  if (_winConfettiBlast) _winConfettiBlast->SetActive(true);
  if (auto* audio = AudioManager::Instance()) {
    audio->Play(&GetObject(), SettingsFacade::Instance().JuiceSettings().WinScreen().ConfettiSound);
  }
}

void CameraController::SetActiveConfetti(bool active) {
  if (_confettiVfx) _confettiVfx->SetActive(active);
}

void CameraController::DoLoseShake() {
  DoShake(SettingsFacade::Instance().JuiceSettings().LoseScreen().CameraShake);
}

void CameraController::DoShake(const ShakeConfiguration& config) {
  if (!_camera) return;
  GetWorld().System<engine::TweenSystem>().PositionShake(_camera->GetTransform(), config.Duration,
                                                         config.Strength, config.Vibrato,
                                                         config.Randomness, false, true);
}

// Band edges are used directly as screen pixels. On a 1080 x 1920 screen with a margin share of
// 0.05, the margin is 0.05 * 1080 = 54, so the sides are 54 and 1026. A booster band reaching up
// to 300 and a HUD band reaching down to 1700 give a bottom of 354 and a top of 1646.
ScreenWindow CameraController::PlayfieldWindow() const {
  const engine::Screen& screen = GetWorld().System<engine::Screen>();
  const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
  const float share = _cameraSettings ? _cameraSettings->FramingMargin()
                                      : SettingsFacade::Instance().CameraSettings().FramingMargin();
  const float margin = share * std::min(w, h);
  const float bottom = _boosterBand ? BandTopEdge(*_boosterBand) : 0.0f;
  const float top = _hudBand ? BandBottomEdge(*_hudBand) : h;
  // The clamps keep a band that lies beyond the screen's edge from stretching the window past the
  // screen. Tall bands can still leave Top below Bottom, a window the fitting functions refuse.
  return {margin, w - margin, std::max(bottom, 0.0f) + margin, std::min(top, h) - margin};
}

bool CameraController::FramingChanged() const {
  const engine::Screen& screen = GetWorld().System<engine::Screen>();
  const ScreenWindow window = PlayfieldWindow();
  const glm::vec4 now(screen.Width(), screen.Height(), window.Bottom, window.Top);
  // Half a pixel of tolerance: a band edge drifting from 200 to 200.4 is ignored, while a move to
  // 201 causes a refit.
  return glm::any(glm::greaterThan(glm::abs(now - _framedFor), glm::vec4(0.5f)));
}

void CameraController::FrameLevel() {
  if (!_levelCameraSettings || _playfield.empty()) return;
  const CameraConfig& ap = _levelCameraSettings->APCameraConfig();
  if (!ap.Location) return;
  const engine::Screen& screen = GetWorld().System<engine::Screen>();
  const glm::vec2 size(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
  const ScreenWindow window = PlayfieldWindow();
  // Recorded before the fit is tried, so a fit that fails is not repeated each frame but waits for
  // the next change of shape.
  _framedFor = glm::vec4(size, window.Bottom, window.Top);
  engine::Transform& location = ap.Location->GetTransform();
  std::optional<glm::vec3> at;
  if (SettingsFacade::Instance().GameSettings().APCameraType() == CameraType::Orthographic) {
    if (auto fit =
            FitOrthographic(_playfield, location.Rotation(), location.Position(), size, window)) {
      at = fit->Position;
      _hasFittedSize = true;
      _fittedSize = fit->Size;
    }
  } else {
    at = FitPerspective(_playfield, location.Rotation(), ap.Fov, size, window);
  }
  // When nothing fits, both poses stay where they were.
  if (!at) return;
  location.SetPosition(*at);
  // The init pose keeps its authored offset, so the glide into play looks as designed.
  const CameraConfig& init = _levelCameraSettings->InitApCameraConfig();
  // If both configs share one location object, adding the offset would move the play pose off its
  // fit.
  if (init.Location && init.Location.Get() != ap.Location.Get()) {
    init.Location->GetTransform().SetPosition(*at + _initFromAp);
  }
}

void CameraController::FrameEndScreen() {
  const CameraConfig& end = _levelCameraSettings->WinCameraConfig();
  if (!end.Location || _playfield.empty()) return;
  // With an orthographic camera the end pose keeps its authored position.
  if (SettingsFacade::Instance().GameSettings().APCameraType() == CameraType::Orthographic) return;
  // Behind the end screen's card the whole board stays on the screen, edge to edge with the
  // framing margin, seen as the pose sees it: no cell or label cut off by the screen's edge.
  const engine::Screen& screen = GetWorld().System<engine::Screen>();
  const glm::vec2 size(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
  const float margin =
      (_cameraSettings ? _cameraSettings->FramingMargin() : 0.0f) * std::min(size.x, size.y);
  const ScreenWindow window{margin, size.x - margin, margin, size.y - margin};
  engine::Transform& location = end.Location->GetTransform();
  if (auto at = FitPerspective(_playfield, location.Rotation(), end.Fov, size, window)) {
    location.SetPosition(*at);
  }
}

void CameraController::LateUpdate() {
  if (_playfieldPendingFrames > 0 && --_playfieldPendingFrames == 0 && _levelCameraSettings) {
    // The level lays its tapes out as it starts, after Init, and the belt's mesh is built
    // in a late update: measure again once both are in and start the glide from the pose
    // fitted to the whole of it.
    _playfield = PlayfieldCorners(_levelCameraSettings->GetObject());
    FrameLevel();
    const CameraConfig& init = _levelCameraSettings->InitApCameraConfig();
    if (_pivot && init.Location) {
      // Drops the movement made while waiting for the second measurement, so the visible glide
      // begins at the refitted init pose.
      _pivot->GetTransform().SetPosition(init.Location->GetTransform().Position());
    }
  }
  // Only the glide and the stay at the play pose react to a new shape. Moving the location object
  // is enough for the position; the size is a plain number and needs a new tween.
  if (_currentState == CameraState::MoveToAP && FramingChanged()) {
    FrameLevel();
    if (_hasFittedSize && _cameraSettings) {
      SetSize(_fittedSize, _cameraSettings->FromApInitToApFovEase(), -1);
    }
  }
  if (_currentState == CameraState::None || !_currentDestination || !_pivot) {
    // Nothing to travel, so the distance is 0 and a held clock opens instead of waiting for a
    // glide that cannot arrive.
    ReleaseClockOnArrival(0);
    return;
  }
  // Exponential approach: a share of the remaining way each frame, never quite there.
  const float t = std::clamp(GetWorld().GetTime().DeltaTime() * _currentSpeed, 0.0f, 1.0f);
  engine::Transform& pivot = _pivot->GetTransform();
  const engine::Transform& destination = _currentDestination->GetTransform();
  pivot.SetPosition(pivot.Position() + (destination.Position() - pivot.Position()) * t);
  ReleaseClockOnArrival(glm::length(destination.Position() - pivot.Position()));
  glm::quat from = pivot.Rotation(), to = destination.Rotation();
  // A quaternion and its negative are the same rotation, but blending between opposite signs would
  // turn the long way.
  if (glm::dot(from, to) < 0) to = -to;  // the short way round
  // The blend of two unit quaternions is shorter than one, so it is normalised before use as a
  // rotation.
  pivot.SetRotation(glm::normalize(from * (1 - t) + to * t));
}

}  // namespace game
