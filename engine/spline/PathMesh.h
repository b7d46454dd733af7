#pragma once
#include "engine/spline/SplineBandMesh.h"

namespace engine {

// A band along a spline drawn from its start up to the clip end (a percent, 0..1), so a
// path can be grown along the track.
class PathMesh final : public SplineBandMesh {
  ENGINE_COMPONENT(PathMesh)
 public:
  double ClipTo() const { return _clipTo; }
  void SetClipTo(double percent);

  void Visit(Fields& f) override;

 protected:
  double DrawnTo() const override { return _clipTo; }

 private:
  double _clipTo = 1;
};

}  // namespace engine
