#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/UIElement.h"

namespace game {

// What the two lose screens share: an animated screen that opens with its caption and,
// when its hide animation ends, goes away and has the level rebuilt.
class UILoseScreenBase : public UIElement {
  ENGINE_COMPONENT(UILoseScreenBase)
 public:
  void Show() override;
  virtual void OnBtnClick() {}
  // The event at the end of the screen's hide animation.
  void OnEndHideAnim();

  engine::Button* RetryButton() const { return _btnRetry.Get(); }
  engine::TextLabel* FinalText() const { return _finalText.Get(); }

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void SetTrigger(const char* name);
  void ClickRetry() { OnBtnClick(); }

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Button> _btnRetry;
  engine::Ref<engine::Object> _textMoves;
  engine::Ref<engine::TextLabel> _finalText;
};

}  // namespace game
