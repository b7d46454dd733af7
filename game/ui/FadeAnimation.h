#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/TweenAnimationBase.h"

namespace game {

// Fades the canvas group on its own object.
class FadeAnimation final : public TweenAnimationBase {
  ENGINE_COMPONENT(FadeAnimation)
 public:
  void Play() override;
  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;

 private:
  float _targetAlpha = 1;
  bool _setInitial = false;
  float _initialAlpha = 0;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace game
