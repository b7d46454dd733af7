#include "game/core/gameplay/Tape.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "game/core/data/ColorData.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Tape)

void Tape::Visit(engine::Fields& f) {
  f("_renderer", _renderer);
  f("_colorName", _colorName);
  f("_colorData", _colorData);
  f("_splineFollower", _splineFollower);
  f("_length", _length);
}

void Tape::CheckContent(const ContentReport& report) const {
  if (!std::isfinite(_length)) report("_length", "expected a finite distance");
  if (!_colorData) {
    report("_colorData", "a tape needs a colour");
  } else if (_colorData->Name() != _colorName) {
    report("_colorName", "\"" + _colorName + "\" is not the colour _colorData names (\"" +
                             _colorData->Name() + "\")");
  }
}

// Templates carry only the distance, so the tape takes its place on the track itself.
void Tape::Start() {
  Place();
}

void Tape::Place() {
  // The follower clamps to the track; _length keeps the true distance, which may lie
  // before the start for tapes still queued behind it. Those are not drawn, so the queue
  // does not pile up at the start of the belt.
  if (_splineFollower) _splineFollower->SetDistance(_length);
  if (_renderer && _onLine) _renderer->SetEnabled(_length >= 0);
}

void Tape::LeaveLine() {
  _onLine = false;
  if (_splineFollower) _splineFollower->SetFollow(false);
  if (_renderer) _renderer->SetEnabled(true);
}

void Tape::MoveDistance(float delta) {
  _length += delta;
  Place();
}

void Tape::SetDistance(float distance) {
  _length = distance;
  Place();
}

void Tape::Initialize(const engine::AssetRef<game::ColorData>& colorData, engine::Spline* spline) {
  _colorName = colorData ? colorData->Name() : std::string();
  _colorData = colorData;
  if (_renderer && colorData) _renderer->SetSharedMaterial(colorData->TapeMaterial());
  if (_splineFollower) _splineFollower->SetSpline(spline);
}

}  // namespace game
