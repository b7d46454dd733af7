/*
 * Shows how far the player has got through the price list and sells the next step. The save holds
 * the step, and SavedStep is the one place that reads it, so the price, the texts and the scenery
 * agree. A currency refresh, a Show and a purchase all lead to UpdateVisual, which redraws from
 * the save.
 */
#include "game/ui/UIUpgrade.h"

#include <algorithm>

#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"
#include "game/presentation/UpgradeScenery.h"
#include "game/services/PlayerPrefsManager.h"
#include "game/ui/UICoins.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIUpgrade)
ENGINE_REGISTER_OPERATION(UIUpgrade, Upgrade)

namespace {

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
  if (object) object->SetActive(active);
}

// The road's props for the step; a bought step grows its props in.
void ShowScenery(int step, bool popIn) {
  if (UpgradeScenery* scenery = UpgradeScenery::Instance()) scenery->ShowStep(step, popIn);
}

}  // namespace

void UIUpgrade::Visit(engine::Fields& f) {
  f("_listPrices", _listPrices);
  f("_button", _button);
  f("_textCurUpgrade", _textCurUpgrade);
  f("_textPrice", _textPrice);
  f("_objCanUpgrade", _objCanUpgrade);
  f("_btnGray", _btnGray);
  f("_objMax", _objMax);
}

void UIUpgrade::Awake() {
  // One price buys one step, so three prices give steps 0 to 3. SavedStep clamps to this value and
  // returns 0 until it is set.
  _maxUpgrade = static_cast<int>(_listPrices.size());
}

void UIUpgrade::Start() {
  _gameManager = GameManager::Instance();
  if (_gameManager) _gameManager->CurrencyRefreshEvent.Subscribe(this, &UIUpgrade::UpdateVisual);
  ShowScenery(SavedStep(), false);
}

void UIUpgrade::OnDestroy() {
  if (_gameManager) {
    _gameManager->CurrencyRefreshEvent.Unsubscribe(this, &UIUpgrade::UpdateVisual);
  }
}

void UIUpgrade::Show() {
  UpdateVisual();
  UIElement::Show();
}

int UIUpgrade::SavedStep() const {
  const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  // The save keeps any step; one outside the price list reads as the nearest real one.
  return std::clamp(prefs ? prefs->UpgradeElement() : 0, 0, _maxUpgrade);
}

int UIUpgrade::CalculateUpgradePrice() const {
  if (_listPrices.empty()) return 0;
  const int u = SavedStep();
  // With prices 100, 200, 300, step 1 costs 200; at step 3 nothing is left to buy and the last
  // price, 300, is returned instead of reading past the end.
  return u < _maxUpgrade ? _listPrices[static_cast<size_t>(u)] : _listPrices.back();
}

void UIUpgrade::UpdateVisual() {
  const int u = SavedStep();
  ShowScenery(u, false);
  if (_textCurUpgrade) _textCurUpgrade->SetText(engine::Format("{0}/{1}", {u, _maxUpgrade}));
  if (u == _maxUpgrade) {
    SetActive(_objMax, true);
    SetActive(_objCanUpgrade, false);
    if (_button) _button->SetInteractable(false);
    // At the last step there is no next price, so the price text and the gray state are left
    // untouched. An empty price list also ends here, as 0 equals 0.
    return;
  }
  const int price = CalculateUpgradePrice();
  if (_textPrice) _textPrice->SetText(engine::Format("{0}", {price}));
  const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  const bool affordable = prefs && prefs->CanAfford(price);
  SetActive(_btnGray, !affordable);
  SetActive(_objCanUpgrade, affordable);
  if (_button) _button->SetInteractable(affordable);
}

void UIUpgrade::Upgrade() {
  PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  if (!prefs) return;
  const int u = SavedStep();
  if (u >= _maxUpgrade) return;
  const int price = CalculateUpgradePrice();
  // Nothing is changed until the coins are really taken; a refused payment leaves the step as it
  // was.
  if (!prefs->TrySpendCoins(price)) return;
  if (UICoins* coins = UICoins::Instance()) coins->UpdateText();
  // The new step must be saved before UpdateVisual, which reads it back through SavedStep.
  prefs->SetUpgradeElement(u + 1);
  ShowScenery(u + 1, true);
  UpdateVisual();
}

}  // namespace game
