#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/spline/SplineSample.h"

namespace engine {

// A node object attached to one control point.
struct SplineNode {
  int _pointIndex = 0;
  Ref<Object> _node;
  void Visit(Fields& f);
};

// A smooth track through control points local to its object (Catmull-Rom, open or
// closed). Percent is the curve parameter: control point i sits at i / segments, and an
// arc-length table converts between percent and travelled distance in world units.
class Spline final : public Component {
  ENGINE_COMPONENT(Spline)
 public:
  int PointCount() const { return static_cast<int>(_points.size()); }
  const std::vector<glm::vec3>& Points() const { return _points; }
  glm::vec3 GetPoint(int index) const;
  void SetPoints(std::vector<glm::vec3> points);
  void SetPoint(int index, const glm::vec3& localPosition);
  bool Closed() const { return _closed; }
  void SetClosed(bool closed);

  // World length of the whole track, or between two percents.
  float Length() const;
  float Length(double fromPercent, double toPercent) const;
  SplineSample Evaluate(double percent) const;
  glm::vec3 EvaluatePosition(double percent) const { return Evaluate(percent).position; }
  // World position and rotation at a percent, interpolated from a table sampled once per
  // shape (exact at the samples and the ends): for placing many objects every frame.
  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
  };
  Pose SampledPose(double percent) const;
  // Distance travelled from the start at a percent, and back. Out-of-range values clamp
  // on an open track and wrap on a closed one.
  float PercentToDistance(double percent) const;
  double DistanceToPercent(float distance) const;
  // The percent at which control point `index` lies (0 for an unknown index).
  double PointPercent(int index) const;

  // The node object attached to control point `index`, or null.
  Object* GetNode(int index) const;
  void SetNode(int index, Object* node);

  // Changes whenever the track's world shape changes, so meshes know to rebuild.
  int Revision() const;

  void Visit(Fields& f) override;

 private:
  static constexpr int kSamplesPerSegment = 48;
  static constexpr int kPoseSamplesPerSegment = 192;  // fine enough to pass for the curve
  int SegmentCount() const;
  double ClampPercent(double percent) const;
  // Segment and local parameter of a percent.
  void Locate(double percent, int& segment, float& t) const;
  glm::vec3 LocalPosition(int segment, float t) const;
  glm::vec3 LocalDerivative(int segment, float t) const;
  glm::vec3 ControlPoint(int index) const;  // with the ends extended on an open track
  void Refresh() const;

  std::vector<glm::vec3> _points;
  bool _closed = false;
  std::vector<SplineNode> _nodes;

  // Arc-length table, rebuilt when the points or the object's placement change.
  mutable std::vector<float> _table;
  mutable glm::mat4 _tableMatrix{0.0f};
  mutable uint32_t _tableWorldVersion = 0;  // of the transform, when the table was checked
  mutable int _tableVersion = -1;
  mutable int _revision = 0;
  // Poses at even steps of percent, built on first use for each revision.
  mutable std::vector<Pose> _poses;
  mutable int _posesRevision = -1;
  int _version = 0;
};

}  // namespace engine
