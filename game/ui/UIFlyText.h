#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "game/common/SceneSingleton.h"
#include "game/flow/UIElement.h"

namespace game {

class Level;

// A text that flies across the screen once each time it is played.
class UIFlyText final : public UIElement, public SceneSingleton<UIFlyText> {
  ENGINE_COMPONENT(UIFlyText)
 public:
  void Show() override;
  void Play();
  // The pause before the win screen is the fly text's moment.
  void OnWinPauseStarted(Level*) { Play(); }

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Animator> _animator;
};

}  // namespace game
