#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "game/flow/UIElement.h"

namespace game {

class Level;

// A text that flies across the screen once each time it is played.
class UIFlyText final : public UIElement {
  ENGINE_COMPONENT(UIFlyText)
 public:
  // The one in the scene, or null.
  static UIFlyText* Instance() { return _instance; }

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
  static inline UIFlyText* _instance = nullptr;
};

}  // namespace game
