#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/tween/Ease.h"
#include "game/common/KeyNames.h"

namespace game {

// Flies the camera between authored poses by key during a level, for recordings; the
// default key brings it back to the level's own play pose.
class CameraSwitcher final : public engine::Component {
  ENGINE_COMPONENT(CameraSwitcher)
 public:
  struct CameraSwitchConfig {
    engine::Ref<engine::Object> Transform;
    float Fov = 45;
    float Size = 5;
    float Duration = 1;
    float Lerp = 5;
    engine::Ease Ease = engine::Ease::InOutSine;
    void Visit(engine::Fields& f) {
      f("Transform", Transform);
      f("Fov", Fov);
      f("Size", Size);
      f("Duration", Duration);
      f("Lerp", Lerp);
      f("Ease", Ease);
    }
  };

  void NextCamera();
  void PreviousCamera();
  // -1: the current level's play pose; the index stays.
  void EnableCamera(int index);
  int CurrentCameraIdx() const { return _currentCameraIdx; }

  void Visit(engine::Fields& f) override {
    f("_previousCamera", _previousCamera);
    f("_nextCamera", _nextCamera);
    f("_defaultCamera", _defaultCamera);
    f("_cameraConfigs", _cameraConfigs);
  }

 protected:
  void Update() override;

 private:
  engine::Key _previousCamera = engine::Key::A;
  engine::Key _nextCamera = engine::Key::D;
  engine::Key _defaultCamera = engine::Key::S;
  std::vector<CameraSwitchConfig> _cameraConfigs;
  int _currentCameraIdx = -1;
};

}  // namespace game
