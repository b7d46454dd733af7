/*
 * Show plays the opening animation and switches the retry button off, so a derived screen that
 * offers it must switch it on again. A click reaches the derived OnBtnClick through ClickRetry,
 * and OnEndHideAnim finishes the cycle by restarting the level.
 */
#include "game/ui/UILoseScreenBase.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "game/flow/GameManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UILoseScreenBase)

void UILoseScreenBase::Visit(engine::Fields& f) {
  f("_animator", _animator);
  f("_btnRetry", _btnRetry);
  f("_textMoves", _textMoves);
  f("_finalText", _finalText);
}

void UILoseScreenBase::Awake() {
  // A derived class that overrides Awake must call this one, or its OnBtnClick gets no clicks.
  if (_btnRetry) _btnRetry->OnClick.Subscribe(this, &UILoseScreenBase::ClickRetry);
}

void UILoseScreenBase::OnDestroy() {
  if (_btnRetry) _btnRetry->OnClick.Unsubscribe(this, &UILoseScreenBase::ClickRetry);
}

void UILoseScreenBase::Show() {
  UIElement::Show();
  if (_animator) _animator->Play("Show", 0, 0);
  if (_btnRetry) _btnRetry->GetObject().SetActive(false);
  if (_textMoves) _textMoves->SetActive(true);
}

void UILoseScreenBase::SetTrigger(const char* name) {
  if (_animator) _animator->SetTrigger(name);
}

void UILoseScreenBase::OnEndHideAnim() {
  GetObject().SetActive(false);
  if (GameManager* manager = GameManager::Instance()) manager->Restart();
}

}  // namespace game
