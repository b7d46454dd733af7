/*
 * Keeps an object at a percent of a spline. Distances are converted to percent, the one stored
 * position, and Place writes the pose to the transform, skipping the work when nothing it depends
 * on has changed. LateUpdate repeats this while following, which also undoes outside moves.
 */
#include "engine/spline/SplineFollower.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SplineFollower)

void SplineFollower::Visit(Fields& f) {
  f("_spline", _spline);
  f("_follow", _follow);
  f("_applyRotation", _applyRotation);
  f("_percent", _percent);
  if (f.IsReading()) _placed = false;
}

void SplineFollower::SetSpline(Spline* spline) {
  _spline = spline;
  _placed = false;
  if (_follow) Place();
}

void SplineFollower::SetFollow(bool follow) {
  _follow = follow;
  // Followers placed by their owner (the line's tapes) cost the frame nothing.
  SetLateUpdating(follow);
}

void SplineFollower::SetPercent(double percent) {
  _percent = percent;
  Place();
}

float SplineFollower::Distance() const {
  return _spline ? _spline->PercentToDistance(_percent) : 0.0f;
}

void SplineFollower::SetDistance(float distance) {
  if (!_spline) return;
  _percent = _spline->DistanceToPercent(distance);
  Place();
}

// On a closed track of length 10, moving 3 on from 9 lands at 2; on an open one it stops at 10.
void SplineFollower::MoveDistance(float delta) {
  SetDistance(Distance() + delta);
}

// Reading sets _follow without going through SetFollow, so late updates are switched to match
// here.
void SplineFollower::Start() {
  SetLateUpdating(_follow);
  if (_follow) Place();
}

void SplineFollower::LateUpdate() {
  if (_follow) Place();
}

void SplineFollower::Place() {
  if (!_spline) return;
  Transform& t = GetTransform();
  // Revision also refreshes the spline, so edits and movement of its object are noticed here.
  const int revision = _spline->Revision();
  if (_placed && _placedPercent == _percent && _placedRevision == revision &&
      _placedWorldVersion == t.WorldVersion()) {
    return;
  }
  const Spline::Pose pose = _spline->SampledPose(_percent);
  t.SetPosition(pose.position);
  if (_applyRotation) t.SetRotation(pose.rotation);
  _placed = true;
  _placedPercent = _percent;
  _placedRevision = revision;
  // Read after the writes above, so that this placement's own change to the transform isn't taken
  // for an outside move.
  _placedWorldVersion = t.WorldVersion();
}

}  // namespace engine
