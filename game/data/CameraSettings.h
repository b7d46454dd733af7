/*
 * Supplies the tuning values for camera moves and framing as a content asset. It only stores them
 * and moves no camera itself. Visit binds each member to its content name, and the getters hand
 * out copies, so callers cannot change the asset through them.
 */
#pragma once
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "engine/tween/Ease.h"

namespace game {

// Follow rates and eases of the camera rig between its poses.
class CameraSettings final : public engine::Asset {
  ENGINE_ASSET(CameraSettings)
 public:
  float FromApInitToApSpeed() const { return _fromApInitToApSpeed; }
  float FromApToEndScreenSpeed() const { return _fromApToEndScreenSpeed; }
  engine::Ease FromApInitToApFovEase() const { return _fromApInitToApFovEase; }
  engine::Ease FromApToEndScreenFovEase() const { return _fromApToEndScreenFovEase; }
  float CameraSwitchSpeed() const { return _cameraSwitchSpeed; }
  float CameraFovChangeDuration() const { return _cameraFovChangeDuration; }
  // Room kept around a level's playfield, as a share of the screen's shorter side.
  float FramingMargin() const { return _framingMargin; }

  void Visit(engine::Fields& f) override {
    f("_fromApInitToApSpeed", _fromApInitToApSpeed);
    f("_fromApToEndScreenSpeed", _fromApToEndScreenSpeed);
    f("_fromApInitToApFovEase", _fromApInitToApFovEase);
    f("_fromApToEndScreenFovEase", _fromApToEndScreenFovEase);
    f("_cameraSwitchSpeed", _cameraSwitchSpeed);
    f("_cameraFovChangeDuration", _cameraFovChangeDuration);
    // The only bounded field: at most 0.4, which is 400 pixels where the shorter side has 1000.
    f("_framingMargin", _framingMargin, engine::Range{0.0f, 0.4f});
  }

 private:
  // These initial values hold until Visit reads others into them.
  float _fromApInitToApSpeed = 0.2f;
  float _fromApToEndScreenSpeed = 2.0f;
  engine::Ease _fromApInitToApFovEase = engine::Ease::InOutSine;
  engine::Ease _fromApToEndScreenFovEase = engine::Ease::InOutSine;
  float _cameraSwitchSpeed = 0.2f;
  float _cameraFovChangeDuration = 0.2f;
  // With a shorter side of 1000 pixels this is 30 pixels.
  float _framingMargin = 0.03f;
};

}  // namespace game
