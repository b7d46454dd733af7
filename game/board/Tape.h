#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "game/data/ColorData.h"

namespace game {

class TapesLine;

// One tape on the conveyor: its colour, its mesh and its distance along the track.
class Tape final : public engine::Component {
  ENGINE_COMPONENT(Tape)
 public:
  engine::SkinnedMeshRenderer* Renderer() const { return _renderer.Get(); }
  const game::ColorData* ColorData() const { return _colorData.Get(); }
  engine::SplineFollower* SplineFollower() const { return _splineFollower.Get(); }
  float Length() const;

  // The bottle takes over: the tape no longer follows the track.
  void LeaveLine();
  void MoveDistance(float delta);
  void SetDistance(float distance);
  // While in a line's queue the tape moves with the line's travel, placed by the line only
  // when it is on the track. Null takes it out, keeping its distance.
  void SetQueue(TapesLine* line);
  // Puts the tape where its distance says. Before the start of the track it is parked:
  // neither drawn nor kept on the track, as nothing there moves in sight.
  void Place();
  // Authoring set-up.
  void Initialize(const engine::AssetRef<game::ColorData>& colorData, engine::Spline* spline);

  void Visit(engine::Fields& f) override;
  void CheckContent(const ContentReport& report) const override;

 protected:
  void Start() override;

 private:
  float Travel() const;

  engine::Ref<engine::SkinnedMeshRenderer> _renderer;
  std::string _colorName;
  engine::AssetRef<game::ColorData> _colorData;
  engine::Ref<engine::SplineFollower> _splineFollower;
  float _length = 0;  // in a queue: relative to the line's travel
  engine::Ref<TapesLine> _queue;
  bool _onLine = true;
};

}  // namespace game
