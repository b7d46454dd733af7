#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game/flow/UIElement.h"

namespace game {

// A progress bar whose slider eases toward the value it was last given.
class UIProgress final : public UIElement {
  ENGINE_COMPONENT(UIProgress)
 public:
  // The one in the scene, or null.
  static UIProgress* Instance() { return _instance; }

  void Show() override;
  void UpdateProg(float val) { _needVal = val; }
  float NeedVal() const { return _needVal; }

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Slider> _slider;
  float _needVal = 0;
  static inline UIProgress* _instance = nullptr;
};

}  // namespace game
