/*
 * Keeps a coin label in step with the saved balance. Currency refreshes and ordinary shows read
 * the balance, while ForceUpdateText adds to the number on the label and leaves the saved coins
 * alone.
 */
#include "game/ui/UICoins.h"

#include <charconv>

#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"
#include "game/common/Saturating.h"
#include "game/flow/UIManager.h"
#include "game/services/PlayerPrefsManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UICoins)

void UICoins::Visit(engine::Fields& f) {
  TweenAnimatedUIElement::Visit(f);
  f("_textCoinsCnt", _textCoinsCnt);
}

void UICoins::Awake() {
  RegisterInstance();
}

void UICoins::Start() {
  _gameManager = GameManager::Instance();
  if (_gameManager) _gameManager->CurrencyRefreshEvent.Subscribe(this, &UICoins::UpdateText);
}

void UICoins::OnDestroy() {
  // Uses the manager kept in Start, so the listener leaves the same event it joined.
  if (_gameManager) _gameManager->CurrencyRefreshEvent.Unsubscribe(this, &UICoins::UpdateText);
  UnregisterInstance();
}

void UICoins::Show() {
  TweenAnimatedUIElement::Show();
  const UIManager* ui = UIManager::Instance();
  // On the way to Finish the label keeps its old number for the increments to build on.
  if (!ui || ui->NextState() != UIState::Finish) UpdateText();
}

void UICoins::UpdateText() {
  const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  ForceText(prefs ? prefs->Coins() : 0);
}

void UICoins::ForceUpdateText(int increment) {
  if (!_textCoinsCnt) return;
  const std::string& text = _textCoinsCnt->Text();
  int shown = 0;
  // A label that does not hold a number counts from zero rather than failing.
  std::from_chars(text.data(), text.data() + text.size(), shown);
  // A label of "120" with an increment of 5 becomes 125; an empty label gives 5.
  ForceText(SaturatingAdd(shown, increment));
}

void UICoins::ForceText(int value) {
  if (_textCoinsCnt) _textCoinsCnt->SetText(engine::Format("{0}", {value}));
}

}  // namespace game
