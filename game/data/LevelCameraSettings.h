#pragma once
#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "game/data/CameraConfig.h"

namespace game {

// A level's camera poses: where it starts, where it plays, and where the end screen sits
// (after a win or a loss).
class LevelCameraSettings final : public engine::Component {
  ENGINE_COMPONENT(LevelCameraSettings)
 public:
  const CameraConfig& InitApCameraConfig() const { return _initApCameraConfig; }
  const CameraConfig& APCameraConfig() const { return _apCameraConfig; }
  const CameraConfig& WinCameraConfig() const { return _winCameraConfig; }

  void Visit(engine::Fields& f) override {
    f("_initApCameraConfig", _initApCameraConfig);
    f("_apCameraConfig", _apCameraConfig);
    f("_winCameraConfig", _winCameraConfig);
  }

 private:
  CameraConfig _initApCameraConfig;
  CameraConfig _apCameraConfig;
  CameraConfig _winCameraConfig;
};

}  // namespace game
