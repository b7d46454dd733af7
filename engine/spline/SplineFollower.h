#pragma once
#include "engine/core/Component.h"
#include "engine/spline/Spline.h"

namespace engine {

// Places its object on a spline by percent or distance. While following it keeps the
// object on the track every frame; switched off it leaves the object alone, but an
// explicit placement (SetPercent, SetDistance, MoveDistance) still puts it there.
class SplineFollower final : public Component {
  ENGINE_COMPONENT(SplineFollower)
 public:
  Spline* GetSpline() const { return _spline.Get(); }
  void SetSpline(Spline* spline);
  bool Follow() const { return _follow; }
  void SetFollow(bool follow);

  double Percent() const { return _percent; }
  void SetPercent(double percent);
  float Distance() const;
  void SetDistance(float distance);
  void MoveDistance(float delta);

  void Visit(Fields& f) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Place();

  Ref<Spline> _spline;
  bool _follow = true;
  bool _applyRotation = true;
  double _percent = 0;
  // What the last placement was made from: while none of it has changed, placing again
  // would put the object where it already is.
  bool _placed = false;
  double _placedPercent = 0;
  int _placedRevision = 0;
  uint32_t _placedWorldVersion = 0;
};

}  // namespace engine
