#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game/common/SceneSingleton.h"
#include "game/flow/UIElement.h"

namespace game {

// A progress bar whose slider eases toward the value it was last given.
class UIProgress final : public UIElement, public SceneSingleton<UIProgress> {
  ENGINE_COMPONENT(UIProgress)
 public:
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
};

}  // namespace game
