#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// Keeps its object turned the way the main camera looks, after every other update. The
// camera is the one there when the component was enabled.
class Billboard final : public engine::Component {
  ENGINE_COMPONENT(Billboard)
 public:
  engine::Object* MainCameraTransform() const { return _mainCameraTransform.Get(); }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Object> _mainCameraTransform;
};

}  // namespace game
