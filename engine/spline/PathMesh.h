#pragma once
#include "engine/core/Component.h"
#include "engine/core/MeshData.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineBand.h"

namespace engine {

// A band along a spline drawn from its start up to the clip end (a percent, 0..1), so a
// path can be grown along the track.
class PathMesh final : public Component {
  ENGINE_COMPONENT(PathMesh)
 public:
  Spline* GetSpline() const { return _spline.Get(); }
  void SetSpline(Spline* spline);
  float Width() const { return _width; }
  void SetWidth(float w);
  double ClipTo() const { return _clipTo; }
  void SetClipTo(double percent);

  const MeshData& Mesh();

  void Visit(Fields& f) override;

 private:
  Ref<Spline> _spline;
  float _width = 1;
  int _segments = 32;
  glm::vec2 _uvScale{1.0f};
  double _clipTo = 1;
  SplineBand _band;
};

}  // namespace engine
