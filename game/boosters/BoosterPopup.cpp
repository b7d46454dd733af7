/*
 * Fills the booster hint from its data and fades it in and out. Initialize keeps the data, and
 * UpdateTexts reads it again when the language changes, so an open hint is retranslated in place.
 * Show and Hide also have the UI manager put the current state's panels aside or bring them back,
 * while HideInstantly leaves those panels alone.
 */
#include "game/boosters/BoosterPopup.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/UIManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BoosterPopup)

void BoosterPopup::Visit(engine::Fields& f) {
  f("_icon", _icon);
  f("_titleText", _titleText);
  f("_hintText", _hintText);
  f("_cg", _cg);
}

void BoosterPopup::Awake() {
  GetWorld().L10n().LanguageChangedEvent.Subscribe(this, &BoosterPopup::UpdateTexts);
}

void BoosterPopup::OnDestroy() {
  GetWorld().L10n().LanguageChangedEvent.Unsubscribe(this, &BoosterPopup::UpdateTexts);
}

void BoosterPopup::Initialize(const engine::AssetRef<BoosterData>& data) {
  _data = data;
  if (_icon && data) {
    _icon->SetSprite(data->Icon());
    if (auto* rect = _icon->GetRectTransform()) rect->SetSizeDelta(data->IconSize());
  }
  UpdateTexts();
}

void BoosterPopup::UpdateTexts() {
  // A language change can arrive before the first Initialize, when there is no data to read.
  if (!_data) return;
  const engine::Localization& l10n = GetWorld().L10n();
  if (_titleText) _titleText->SetText(_data->Title(l10n));
  if (_hintText) _hintText->SetText(_data->HintText(l10n));
}

void BoosterPopup::FadeTo(float alpha) {
  if (!_cg) return;
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  // Ends a fade still under way, so a quick Hide after Show does not leave two tweens driving one
  // opacity.
  tweens.KillAll(*_cg);
  // Follows the target and not the current opacity, so a closing hint stops blocking at once.
  _cg->SetBlocksRaycasts(alpha > 0);
  tweens.Opacity(*_cg, alpha, kFadeDuration);
}

void BoosterPopup::Show() {
  FadeTo(1);
  if (UIManager* ui = UIManager::Instance()) ui->AltHideCurrentState();
}

void BoosterPopup::Hide() {
  FadeTo(0);
  if (UIManager* ui = UIManager::Instance()) ui->AltShowCurrentState();
}

void BoosterPopup::HideInstantly() {
  if (!_cg) return;
  _cg->SetBlocksRaycasts(false);
  _cg->SetAlpha(0);
}

}  // namespace game
