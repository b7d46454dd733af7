#include "game/board/Tape.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "game/board/TapesLine.h"
#include "game/data/ColorData.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Tape)

void Tape::Visit(engine::Fields& f) {
  f("_renderer", _renderer);
  f("_colorName", _colorName);
  f("_colorData", _colorData);
  f("_splineFollower", _splineFollower);
  // Written and read as the distance along the track, wherever the line has moved.
  float length = Length();
  f("_length", length);
  if (f.IsReading()) _length = length - Travel();
}

float Tape::Travel() const {
  return _queue ? _queue->Travel() : 0.0f;
}

float Tape::Length() const {
  return _length + Travel();
}

void Tape::CheckContent(const ContentReport& report) const {
  if (!std::isfinite(Length())) report("_length", "expected a finite distance");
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
  // The follower clamps to the track; the distance may lie before the start for tapes
  // still queued behind it. Those are not drawn, so the queue does not pile up at the start
  // of the belt, and their follower rests until they come onto the track.
  const float length = Length();
  const bool parked = _onLine && length < 0;
  if (_splineFollower) {
    _splineFollower->SetDistance(length);
    _splineFollower->SetEnabled(!parked);
  }
  if (_renderer && _onLine) _renderer->SetEnabled(!parked);
}

void Tape::SetQueue(TapesLine* line) {
  const float length = Length();
  _queue = line;
  _length = length - Travel();
}

void Tape::LeaveLine() {
  SetQueue(nullptr);
  _onLine = false;
  if (_splineFollower) {
    _splineFollower->SetFollow(false);
    _splineFollower->SetEnabled(true);
  }
  if (_renderer) _renderer->SetEnabled(true);
}

void Tape::MoveDistance(float delta) {
  _length += delta;
  Place();
}

void Tape::SetDistance(float distance) {
  _length = distance - Travel();
  Place();
}

void Tape::Initialize(const engine::AssetRef<game::ColorData>& colorData, engine::Spline* spline) {
  _colorName = colorData ? colorData->Name() : std::string();
  _colorData = colorData;
  if (_renderer && colorData) _renderer->SetSharedMaterial(colorData->TapeMaterial());
  if (_splineFollower) _splineFollower->SetSpline(spline);
}

}  // namespace game
