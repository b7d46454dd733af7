#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/spline/PathMesh.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "game/common/SceneSingleton.h"
#include "game/data/SplineFollowerType.h"
#include "game/flow/LevelsContainer.h"
#include "game/presentation/RoadController.h"

namespace game {

// Walks the road's marker from the finished level's node to the next one while the road
// camera glides one node spacing forward; the reached node lights up.
class SplineFollowerController final : public engine::Component,
                                       public SceneSingleton<SplineFollowerController> {
  ENGINE_COMPONENT(SplineFollowerController)
 public:
  // The world axis the road runs along and the camera steps by.
  static constexpr glm::vec3 kWorldForward{0, 0, 1};

  void Move();
  void InitComponents();
  void UpdateFollower(double percentage);
  void MoveCamera(engine::Sequence& sequence, const glm::vec3& to);

  SplineFollowerType FollowerType() const { return _followerType; }
  // Switches the marker kind, showing the objects of that kind only.
  void SetFollowerType(SplineFollowerType type);
  // The marker's percent along the spline: the follower's, or the path's clip end.
  double MarkerPercent() const;
  // A move (or the first glide) is under way.
  bool Moving() const { return _sq.IsActive(); }
  // Where the rig rests with the marker on the first regular level's node.
  glm::vec3 CameraInitPosition() const { return _cameraInitPosition + kWorldForward * _framing; }
  // Slides the road camera along the road so that the marker's node, once the marker and
  // the camera rest, shows at this screen height (pixels from the bottom); a walk under way
  // and later walks keep the slide.
  void FrameMarkerAt(float screenY);
  // The marker shown: the pawn, or the path's tip; null without one.
  engine::Transform* MarkerTransform() const;
  float MovementDuration() const { return _movementDuration; }

  void Visit(engine::Fields& f) override;
  void CheckContent(const ContentReport& report) const override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnRoadShown(bool shown);
  void ShowMarkerKind();
  double PointPercent(int index) const;
  void SetTrailEmission(bool on);
  void PlaceCamera(const glm::vec3& position);
  int TutorialCount() const;

  engine::Ref<RoadController> _roadController;
  engine::Ref<engine::Spline> _spline;
  engine::Ref<game::LevelsContainer> _levelsContainer;
  engine::Ref<engine::Object> _camera;
  float _movementDuration = 1;
  engine::Ease _movementEase = engine::Ease::Unset;
  SplineFollowerType _followerType = SplineFollowerType::Object;
  engine::Ref<engine::SplineFollower> _splineFollower;
  engine::Ref<engine::PathMesh> _pathGenerator;
  engine::Ref<engine::SplineFollower> _vfxFollower;

  engine::Sequence _sq;
  glm::vec3 _cameraInitPosition{0.0f};
  glm::quat _initRotation{1, 0, 0, 0};
  // Where the rig stood before the road moved it: a level is framed from there.
  glm::vec3 _levelRigPosition{0.0f};
  bool _placed = false;  // the first frame has placed marker and camera
  float _framing = 0;    // the camera's slide along the road, in world units
};

}  // namespace game
