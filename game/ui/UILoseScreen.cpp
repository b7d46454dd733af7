/*
 * Show hides the retry button through the base class, starts a routine that brings it back after a
 * delay, and writes the translated caption. A language change writes the caption again from Awake
 * until OnDestroy. A tap plays the hide animations, and OnEndHideAnim in the base class then
 * switches the screen off and restarts the level.
 */
#include "game/ui/UILoseScreen.h"

#include "engine/core/World.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"
#include "game/services/HapticManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UILoseScreen)
ENGINE_REGISTER_OPERATION(UILoseScreen, OnEndHideAnim)

void UILoseScreen::Visit(engine::Fields& f) {
  UILoseScreenBase::Visit(f);
  f("_noSpaceLeftText", _noSpaceLeftText);
}

void UILoseScreen::Awake() {
  UILoseScreenBase::Awake();
  GetWorld().L10n().LanguageChangedEvent.Subscribe(this, &UILoseScreen::UpdateText);
}

void UILoseScreen::OnDestroy() {
  GetWorld().L10n().LanguageChangedEvent.Unsubscribe(this, &UILoseScreen::UpdateText);
  UILoseScreenBase::OnDestroy();
}

void UILoseScreen::Show() {
  UILoseScreenBase::Show();
  // This must follow the base's Show, which switches the button off for the routine to switch on
  // again.
  StartRoutine(Co_ShowRetryBtn());
  UpdateText();
}

engine::Routine UILoseScreen::Co_ShowRetryBtn() {
  co_await engine::WaitSeconds(kRetryDelay);
  // The wait spans frames, so the reference is checked after it.
  if (!_btnRetry) co_return;
  _btnRetry->GetObject().SetActive(true);
  if (auto* animator = _btnRetry->GetObject().GetComponentInChildren<engine::Animator>()) {
    animator->Play("Show", 0, 0);
  }
}

void UILoseScreen::UpdateText() {
  if (_finalText) _finalText->SetText(GetWorld().L10n().Translate(_noSpaceLeftText));
}

void UILoseScreen::OnBtnClick() {
  if (HapticManager* haptics = HapticManager::Instance()) haptics->PlayButtonTap();
  if (_btnRetry) {
    if (auto* animator = _btnRetry->GetObject().GetComponentInChildren<engine::Animator>()) {
      animator->Play("Hide", 0, 0);
    }
  }
  SetTrigger("Hide");
}

}  // namespace game
