/*
 * Moves the road's marker and camera between nodes with one tween sequence; while it is active, a
 * walk is under way. Awake records the camera's poses, Start places everything through
 * InitComponents, and later showings of the road call Move, which relabels the road and then
 * tweens marker and camera over the same time and ease. Base camera positions are kept without the
 * framing slide, which PlaceCamera adds at each placement, so FrameMarkerAt can change it in the
 * middle of a walk.
 */
#include "game/presentation/SplineFollowerController.h"

#include <cmath>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "game/common/Saturating.h"
#include "game/data/DebugSwitches.h"
#include "game/flow/GameManager.h"
#include "game/services/PlayerPrefsManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SplineFollowerController)

void SplineFollowerController::Visit(engine::Fields& f) {
  f("_roadController", _roadController);
  f("_spline", _spline);
  f("_levelsContainer", _levelsContainer);
  f("_camera", _camera);
  f("_movementDuration", _movementDuration);
  f("_movementEase", _movementEase);
  f("_followerType", _followerType);
  f("_splineFollower", _splineFollower);
  f("_pathGenerator", _pathGenerator);
  f("_vfxFollower", _vfxFollower);
}

void SplineFollowerController::CheckContent(const ContentReport& report) const {
  if (!_roadController) report("_roadController", "the marker needs the road it walks");
  if (!_spline) report("_spline", "the marker needs the road's spline");
  if (_followerType == SplineFollowerType::Object && !_splineFollower) {
    report("_splineFollower", "an object marker needs its spline follower");
  }
  if (_followerType == SplineFollowerType::Path) {
    if (!_pathGenerator) report("_pathGenerator", "a path marker needs its path mesh");
    if (!_vfxFollower) report("_vfxFollower", "a path marker needs the follower of its tip");
  }
}

void SplineFollowerController::Awake() {
  RegisterInstance();
  if (_camera && _roadController) {
    const engine::Transform& camera = _camera->GetTransform();
    _levelRigPosition = camera.Position();
    // The authored pose belongs to spline point 1, so the rest pose for road index 0 lies start -
    // 1 spacings further on: 8 units for a spacing of 4 and a start offset of 3.
    _cameraInitPosition =
        camera.Position() +
        kWorldForward * (_roadController->VerticalDistance() *
                         static_cast<float>(_roadController->NodesStartOffset() - 1));
    _initRotation = camera.Rotation();
  }
  ShowMarkerKind();
  GameManager::RoadShownEvent.Subscribe(this, &SplineFollowerController::OnRoadShown);
}

void SplineFollowerController::ShowMarkerKind() {
  const bool object = _followerType == SplineFollowerType::Object;
  if (_splineFollower) _splineFollower->GetObject().SetActive(object);
  if (_pathGenerator) _pathGenerator->GetObject().SetActive(!object);
  if (_vfxFollower) _vfxFollower->GetObject().SetActive(!object);
}

void SplineFollowerController::SetFollowerType(SplineFollowerType type) {
  _followerType = type;
  ShowMarkerKind();
}

void SplineFollowerController::OnDestroy() {
  // The event outlives the game manager, which may be gone first.
  GameManager::RoadShownEvent.Unsubscribe(this, &SplineFollowerController::OnRoadShown);
  UnregisterInstance();
}

void SplineFollowerController::OnRoadShown(bool shown) {
  // Before its first frame the controller places everything itself (Start).
  if (shown && _placed) Move();
  if (!shown) {
    // The level's camera poses hang under the rig; a walk must not carry them along.
    _sq.Kill();
    if (_camera) {
      // This pose carries no framing; the slide stays in _framing and comes back with the next
      // PlaceCamera.
      _camera->GetTransform().SetPosition(_levelRigPosition);
      _camera->GetTransform().SetRotation(_initRotation);
    }
  }
}

void SplineFollowerController::Start() {
  _placed = true;
  // InitComponents kills the sequence, so a walk already begun by a Move before the first frame is
  // left to run.
  if (!_sq.IsActive()) InitComponents();
}

int SplineFollowerController::TutorialCount() const {
  return LevelsContainer::TutorialCount(_levelsContainer.Get());
}

double SplineFollowerController::PointPercent(int index) const {
  return _spline ? _spline->PointPercent(index) : 0.0;
}

// Callers pass positions without the framing; one that already holds it would be slid twice.
void SplineFollowerController::PlaceCamera(const glm::vec3& position) {
  if (!_camera) return;
  _camera->GetTransform().SetPosition(position + kWorldForward * _framing);
  _camera->GetTransform().SetRotation(_initRotation);
}

void SplineFollowerController::InitComponents() {
  _sq.Kill();
  if (!_roadController) return;
  const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  const int levelIndex = prefs ? prefs->LevelIndex() : 0;
  // Only when the level index equals the number of lessons is the marker set straight on the
  // road's first node, with no walk; at other indices it walks as usual.
  if (levelIndex != TutorialCount()) {
    Move();
    return;
  }
  const int start = _roadController->NodesStartOffset();
  const float spacing = _roadController->VerticalDistance();
  if (start == 0) {
    PlaceCamera(_cameraInitPosition);
    UpdateFollower(PointPercent(start));
    return;
  }
  // MoveCamera takes its start from where the rig stands, so the rig is first set one spacing
  // back.
  PlaceCamera(_cameraInitPosition - kWorldForward * spacing);
  UpdateFollower(PointPercent(start));
  _sq = GetWorld().System<engine::TweenSystem>().CreateSequence().SetTarget(this);
  MoveCamera(_sq, _cameraInitPosition);
  if (engine::Object* node = _spline ? _spline->GetNode(start) : nullptr) {
    if (auto* renderer = node->GetComponentInChildren<SplineNodeRenderer>(true)) {
      renderer->MarkComplete();
    }
  }
}

void SplineFollowerController::Move() {
  // A call during a walk neither restarts it nor queues another.
  if (_sq.IsActive() || !_roadController) return;
  // Must come before EndPointIndex, which subtracts the offset set here. With loop start 3, length
  // 6, no lessons and 12 completed levels, the old offset 9 would give index 6; the new one, 15,
  // gives 0.
  _roadController->ReinitRenderersIfNeeded();
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  _sq = tweens.CreateSequence().SetTarget(this);
  const int end = _roadController->EndPointIndex();
  // Road indices count from the first node, spline points from the start of the spline: index 4
  // with a start offset of 2 walks from point 5 to point 6. The sums saturate because the index
  // may already sit at an end of int's range.
  const int k = SaturatingAdd(end, _roadController->NodesStartOffset());
  const double from = PointPercent(SaturatingAdd(k, -1)), to = PointPercent(k);
  const float d = _movementDuration;
  // The captured references serve only within Move. The inner lambda runs on later frames, so it
  // holds its own Ref and checks it at each step.
  auto percentTween = [&](engine::Ref<engine::SplineFollower> follower) {
    return tweens
        .Float(
            static_cast<float>(from), static_cast<float>(to),
            [follower](float p) {
              if (follower) follower->SetPercent(p);
            },
            d)
        .SetEase(_movementEase);
  };
  if (_followerType == SplineFollowerType::Object) {
    _sq.Append(percentTween(_splineFollower));
  } else {
    engine::Ref<engine::PathMesh> path = _pathGenerator;
    _sq.Append(tweens
                   .Float(
                       static_cast<float>(from), static_cast<float>(to),
                       [path](float p) {
                         if (path) path->SetClipTo(p);
                       },
                       d)
                   .SetEase(_movementEase));
    // Inserted at 0 with the same range, duration and ease as the path's clip, so the tip stays at
    // the path's end.
    _sq.Insert(0, percentTween(_vfxFollower));
    _sq.InsertCallback(0, [this] { SetTrailEmission(true); });
    _sq.InsertCallback(d, [this] { SetTrailEmission(false); });
    engine::Object* node = _spline ? _spline->GetNode(k) : nullptr;
    if (auto* renderer = node ? node->GetComponentInChildren<SplineNodeRenderer>(true) : nullptr) {
      engine::Ref<SplineNodeRenderer> reached = renderer;
      _sq.OnComplete([reached] {
        if (reached) reached->NodeReached();
      });
    }
  }
  const float spacing = _roadController->VerticalDistance();
  // Has to precede MoveCamera, which starts from the rig's current place. For a spacing of 4 and
  // index 3 the rig goes from 8 to 12 units past its initial position. The 64-bit subtraction
  // keeps the lowest int from overflowing.
  PlaceCamera(_cameraInitPosition +
              kWorldForward * (spacing * static_cast<float>(int64_t{end} - 1)));
  MoveCamera(_sq, _cameraInitPosition + kWorldForward * (spacing * static_cast<float>(end)));
}

void SplineFollowerController::MoveCamera(engine::Sequence& sequence, const glm::vec3& to) {
  if (!_camera) return;
  // Glides between unframed poses, the framing added each step: a framing that changes
  // during the glide moves its end with it.
  const glm::vec3 from = _camera->GetTransform().Position() - kWorldForward * _framing;
  engine::Ref<SplineFollowerController> self = this;
  sequence.Insert(0, GetWorld()
                         .System<engine::TweenSystem>()
                         .Float(
                             0, 1,
                             [self, from, to](float t) {
                               if (self) self->PlaceCamera(from + (to - from) * t);
                             },
                             _movementDuration)
                         .SetEase(_movementEase));
}

void SplineFollowerController::FrameMarkerAt(float screenY) {
  if (!_camera || !_spline || !_roadController) return;
  const engine::Camera* camera = engine::Camera::Main(GetWorld());
  const int end = _roadController->EndPointIndex();
  const engine::Object* node =
      _spline->GetNode(SaturatingAdd(end, _roadController->NodesStartOffset()));
  if (!camera || !node) return;
  // Measured from where the rig rests once a walk is over, so a walk under way ends framed.
  const glm::vec3 rest =
      CameraInitPosition() +
      kWorldForward * (_roadController->VerticalDistance() * static_cast<float>(end));
  const glm::vec3 toRest = rest - _camera->GetTransform().Position();
  // The node in view space, and how a slide along the road moves it there: the projected
  // height is (P11 y) / z, so the slide that brings it to the target is linear.
  const glm::mat4 view = camera->ViewMatrix();
  // Shifting the node by -toRest looks the same as moving the camera to its rest, provided the
  // main camera moves with the rig. View z is positive ahead here.
  const glm::vec3 v(view * glm::vec4(node->GetTransform().Position() - toRest, 1));
  const glm::vec3 u(view * glm::vec4(kWorldForward, 0));
  const float p11 = camera->ProjectionMatrix()[1][1];
  // Maps pixels to -1 at the bottom and 1 at the top: 750 of 1000 gives 0.5.
  const float t = screenY / static_cast<float>(camera->PixelHeight()) * 2 - 1;
  const float denominator = p11 * u.y - t * u.z;
  // A node behind the camera has no row on the screen, and a denominator near 0 would call for an
  // endless slide.
  if (v.z <= 0 || std::abs(denominator) < 1e-6f) return;
  // Solves p11 * (v.y - s * u.y) = t * (v.z - s * u.z) for the slide s. With p11 = 2, t = 0, v.y =
  // -3 and u.y = 0.6 it is -6 / 1.2 = -5: moving back 5 units lifts the node to the middle row.
  const float slide = (p11 * v.y - t * v.z) / denominator;
  // The rest position already includes _framing, so a repeated call with the same height finds
  // almost nothing left to slide and ends here.
  if (std::abs(slide) < 1e-3f) return;
  _framing += slide;
  // PlaceCamera applies _framing only when it next runs, so a resting camera is moved at once.
  _camera->GetTransform().SetPosition(_camera->GetTransform().Position() + kWorldForward * slide);
}

engine::Transform* SplineFollowerController::MarkerTransform() const {
  const engine::SplineFollower* marker =
      _followerType == SplineFollowerType::Object ? _splineFollower.Get() : _vfxFollower.Get();
  return marker ? &marker->GetTransform() : nullptr;
}

void SplineFollowerController::UpdateFollower(double percentage) {
  if (_followerType == SplineFollowerType::Path) {
    if (_pathGenerator) _pathGenerator->SetClipTo(percentage);
    if (_vfxFollower) _vfxFollower->SetPercent(percentage);
    // The marker is set down here, not walked, so its trail stays off.
    SetTrailEmission(false);
  } else if (_splineFollower) {
    _splineFollower->SetPercent(percentage);
  }
}

void SplineFollowerController::SetTrailEmission(bool on) {
  if (!_vfxFollower) return;
  for (engine::ParticleSystem* particles :
       _vfxFollower->GetObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->SetEmissionEnabled(on);
  }
}

double SplineFollowerController::MarkerPercent() const {
  if (_followerType == SplineFollowerType::Path)
    return _pathGenerator ? _pathGenerator->ClipTo() : 0;
  return _splineFollower ? _splineFollower->Percent() : 0;
}

void SplineFollowerController::Update() {
  // Road testing keys; players never have them.
  if (!DebugSwitches::PanelAllowed()) return;
  const engine::Input& input = GetWorld().GetInput();
  PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  // Has no effect during a walk, whereas R kills the walk and starts again from index 0.
  if (input.GetKeyDown(engine::Key::M)) Move();
  if (input.GetKeyDown(engine::Key::R)) {
    if (prefs) prefs->SetLevelIndex(0);
    InitComponents();
  }
  // Changes only the saved index; road and marker stay as they are until a later Move.
  if (input.GetKeyDown(engine::Key::U) && prefs)
    prefs->SetLevelIndex(SaturatingAdd(prefs->LevelIndex(), 1));
}

}  // namespace game
