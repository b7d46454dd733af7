#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/data/ColorData.h"

namespace game {

// One tape on the conveyor: its colour, its mesh and its distance along the track.
class Tape final : public engine::Component {
  ENGINE_COMPONENT(Tape)
 public:
  engine::SkinnedMeshRenderer* Renderer() const { return _renderer.Get(); }
  const game::ColorData* ColorData() const { return _colorData.Get(); }
  engine::SplineFollower* SplineFollower() const { return _splineFollower.Get(); }
  float Length() const { return _length; }

  // The bottle takes over: the tape no longer follows the track.
  void LeaveLine();
  void MoveDistance(float delta);
  void SetDistance(float distance);
  // Authoring set-up.
  void Initialize(const engine::AssetRef<game::ColorData>& colorData, engine::Spline* spline);

  void Visit(engine::Fields& f) override;
  void CheckContent(const ContentReport& report) const override;

 protected:
  void Start() override;

 private:
  void Place();

  engine::Ref<engine::SkinnedMeshRenderer> _renderer;
  std::string _colorName;
  engine::AssetRef<game::ColorData> _colorData;
  engine::Ref<engine::SplineFollower> _splineFollower;
  float _length = 0;
  bool _onLine = true;
};

}  // namespace game
