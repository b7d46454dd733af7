/*
 * Drives a booster button's faces, count, price and colours from the saved uses, the coins and the
 * level's limits. UpdateBoosterUses reads the saved count and passes it to UpdateBooster, which
 * redraws the button and decides whether the main or the not-enough button takes the taps.
 * OnBoosterUsed and UpdateOutsideLock change only a field, so a refresh has to follow before the
 * button reflects them.
 */
#include "game/boosters/UIBoosterButton.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"
#include "engine/tween/TweenSystem.h"
#include "game/common/TransformExtensions.h"
#include "game/data/SettingsFacade.h"
#include "game/services/BoosterUses.h"
#include "game/services/InteractionFeedback.h"
#include "game/services/PlayerPrefsManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIBoosterButton)

void UIBoosterButton::Visit(engine::Fields& f) {
  f("_images", _images);
  f("_usesText", _usesText);
  f("_usesBadge", _usesBadge);
  f("_priceBadge", _priceBadge);
  f("_priceIcon", _priceIcon);
  f("_priceText", _priceText);
  f("_thisButton", _thisButton);
  f("_notEnoughCurrencyButton", _notEnoughCurrencyButton);
  f("_lockedButton", _lockedButton);
  f("_boosterType", _boosterType);
  f("_enoughCurrencyCg", _enoughCurrencyCg);
  f("_lockedBlockCg", _lockedBlockCg);
  f("_lockedLevelRequiredText", _lockedLevelRequiredText);
  f("_lockedTextFormat", _lockedTextFormat);
}

void UIBoosterButton::Awake() {
  if (_notEnoughCurrencyButton) {
    _notEnoughToken =
        _notEnoughCurrencyButton->OnClick.Subscribe([this] { OnNotEnoughButtonClick(); });
  }
  // The price bounce fades back to this colour, so it is taken before a bounce can tint the label.
  if (_priceText) _initPriceTextColor = _priceText->GetColor();
  GetWorld().L10n().LanguageChangedEvent.Subscribe(this, &UIBoosterButton::UpdateLockedText);
}

void UIBoosterButton::Start() {
  AttachPressFeedback(_thisButton.Get(), false);
  AttachPressFeedback(_notEnoughCurrencyButton.Get(), true);
  // A press on a locked booster sounds the same as one on a booster that cannot be afforded.
  AttachPressFeedback(_lockedButton.Get(), true);
}

void UIBoosterButton::AttachPressFeedback(engine::Button* button, bool cannotAfford) {
  if (!button) return;
  // The stored cleanup tests this reference before unsubscribing, since the button may be
  // destroyed before this component.
  engine::Ref<engine::Button> held = button;
  const auto token = button->OnClick.Subscribe([this, cannotAfford] {
    const auto& sounds = SettingsFacade::Instance().JuiceSettings().InteractionSounds();
    InteractionFeedback::Play(
        GetObject(), engine::HapticTypes::Warning,
        cannotAfford ? sounds.CannotAffordBoosterSound : sounds.ButtonTapSound);
  });
  _unsubscribeList.push_back([held, token] {
    if (held) held->OnClick.Unsubscribe(token);
  });
}

void UIBoosterButton::OnDestroy() {
  GetWorld().L10n().LanguageChangedEvent.Unsubscribe(this, &UIBoosterButton::UpdateLockedText);
  if (_notEnoughCurrencyButton) _notEnoughCurrencyButton->OnClick.Unsubscribe(_notEnoughToken);
  for (auto& remove : _unsubscribeList) remove();
  _unsubscribeList.clear();
  if (_priceBounceSq.IsActive()) _priceBounceSq.Kill(false);
}

void UIBoosterButton::SetUsesForLevel(int amount) {
  _usesForLevelLeft = amount;
  _limitUsesPerLevel = true;
  // A spent allowance hides the whole object in UpdateBooster, so a new one has to bring it back.
  GetObject().SetActive(true);
}

void UIBoosterButton::OnBoosterUsed() {
  // With an allowance of 2, two uses bring this to 0 and the next UpdateBooster hides the button.
  // Without a level limit the count may drop below zero, where it is ignored.
  --_usesForLevelLeft;
}

void UIBoosterButton::SetFaceShown(engine::CanvasGroup* face, bool shown) {
  if (!face) return;
  // A hidden face keeps its object active: zero alpha makes it invisible, and it must also stop
  // blocking raycasts or it would still catch taps.
  face->SetAlpha(shown ? 1.0f : 0.0f);
  face->SetBlocksRaycasts(shown);
}

void UIBoosterButton::SetLocked(bool value, int unlockLevelNumber) {
  // Kept so that a language change can rebuild the text without the caller.
  _unlockNumber = unlockLevelNumber;
  SetFaceShown(_lockedBlockCg.Get(), value);
  SetFaceShown(_enoughCurrencyCg.Get(), !value);
  for (auto& image : _images) {
    if (image) image->SetEnabled(!value);
  }
  UpdateLockedText();
}

// The lock has no flag of its own. It is read back from the two values SetFaceShown writes, so a
// button without a lock face never counts as locked.
bool UIBoosterButton::Locked() const {
  return _lockedBlockCg && _lockedBlockCg->Alpha() > 0 && _lockedBlockCg->BlocksRaycasts();
}

bool UIBoosterButton::Usable() const {
  // Interactability carries the price check and the outside lock from the last UpdateBooster, so
  // this answer is only as fresh as that refresh.
  return GetObject().ActiveInHierarchy() && !Locked() && _thisButton &&
         _thisButton->IsInteractable();
}

void UIBoosterButton::UpdateLockedText() {
  if (!_lockedLevelRequiredText) return;
  const std::string format = GetWorld().L10n().Translate(_lockedTextFormat);
  // The pattern is translated before the number goes in, so a translation can place it freely:
  // "Level {0}" with 5 gives "Level 5".
  _lockedLevelRequiredText->SetText(engine::Format(format, {_unlockNumber}));
}

void UIBoosterButton::UpdateBooster(const engine::AssetRef<BoosterData>& data) {
  _boosterData = data;
  UpdateBoosterUses();
}

void UIBoosterButton::UpdateBoosterUses() {
  const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  if (!prefs || _boosterType == BoosterType::None) return;
  UpdateBooster(BoosterUses::Get(*prefs, _boosterType));
}

void UIBoosterButton::UpdateBooster(int usesLeft) {
  if (!_boosterData) return;
  // A saved use makes the booster free. With 2 uses the price is 0 and the count shows; with none
  // left and a purchase price of 50, the price shows instead.
  const int price = usesLeft > 0 ? 0 : _boosterData->PurchasePrice();
  const bool priced = price > 0;
  if (_usesText) {
    _usesText->GetObject().SetActive(!priced);
    if (!priced) _usesText->SetText(engine::Format("{0}", {usesLeft}));
  }
  if (_usesBadge) _usesBadge->SetActive(!priced);
  if (_priceText) {
    _priceText->GetObject().SetActive(priced);
    if (priced) _priceText->SetText(engine::Format("{0}", {price}));
  }
  if (_priceBadge) _priceBadge->SetActive(priced);
  if (_priceIcon) _priceIcon->GetObject().SetActive(priced);

  // A spent level allowance removes the button whatever uses or coins remain, so the rest of the
  // refresh is skipped.
  if (_limitUsesPerLevel && _usesForLevelLeft <= 0) {
    GetObject().SetActive(false);
    return;
  }
  const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  // Without the preferences nothing can be paid for, so the booster counts as unusable.
  const bool unusable = !(prefs && prefs->CanAfford(price)) || _lockedFromOutside;
  if (_thisButton) _thisButton->SetInteractable(!unusable);
  if (_notEnoughCurrencyButton) {
    _notEnoughCurrencyButton->SetInteractable(unusable);
    if (engine::Graphic* target = _notEnoughCurrencyButton->TargetGraphic()) {
      // The graphic takes taps only while the booster is unusable; otherwise it could catch those
      // meant for the main button.
      target->SetRaycastTarget(unusable);
    }
  }
  const engine::Color tint = !_thisButton ? engine::Color::White()
                             : unusable   ? _thisButton->Colors().disabled
                                          : _thisButton->Colors().normal;
  for (auto& image : _images) {
    if (image) image->SetColor(tint);
  }
}

void UIBoosterButton::OnNotEnoughButtonClick() {
  if (!_priceText) return;
  // A tap during a bounce starts it over. The old one stops wherever it stood, so the scale is put
  // back to 1 before the next begins.
  if (_priceBounceSq.IsActive()) _priceBounceSq.Kill(false);
  engine::Transform& label = _priceText->GetTransform();
  label.SetLocalScale(glm::vec3(1.0f));
  const auto& misc = SettingsFacade::Instance().JuiceSettings().Misc();
  const float d = misc.BoosterPriceBounceDuration;
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  _priceBounceSq = tweens.CreateSequence();
  _priceBounceSq.SetTarget(this);
  _priceBounceSq.Append(
      TransformExtensions::ScaleNoise(label, glm::vec3(1.0f), misc.BoosterPriceBounceCurve, d));
  // The colour runs alongside the scale in two halves: with a duration of 0.4, it reaches the
  // bounce colour at 0.2 and is back at 0.4. It returns to the stored colour, not the one found at
  // the tap, so an interrupted bounce leaves no tint behind.
  _priceBounceSq.Insert(0, tweens.Tint(*_priceText, misc.BoosterPriceBounceColor, d / 2));
  _priceBounceSq.Insert(d / 2, tweens.Tint(*_priceText, _initPriceTextColor, d / 2));
}

}  // namespace game
