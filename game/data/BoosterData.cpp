/*
 * Loads a booster's definition, checks it and turns its text terms into translations. Visit binds
 * the fields to their content names, and CheckContent reports numbers below their minimum. The
 * text getters look their term up on each call, so the result follows the Localization passed in.
 */
#include "game/data/BoosterData.h"

#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"

namespace game {

ENGINE_REGISTER_ASSET(BoosterData)

namespace {
// Keeps an empty term from reaching Translate, so a text can be left out of the content.
std::string TranslateOrEmpty(const engine::Localization& l10n, const std::string& term) {
  return term.empty() ? std::string() : l10n.Translate(term);
}
}  // namespace

std::string BoosterData::Title(const engine::Localization& l10n) const {
  return TranslateOrEmpty(l10n, _title);
}
std::string BoosterData::HintText(const engine::Localization& l10n) const {
  return TranslateOrEmpty(l10n, _hintText);
}
std::string BoosterData::AlertText(const engine::Localization& l10n) const {
  return TranslateOrEmpty(l10n, _alertText);
}

void BoosterData::Visit(engine::Fields& f) {
  f("_unlockLevelIndex", _unlockLevelIndex);
  f("_icon", _icon);
  f("_purchasePrice", _purchasePrice);
  // The only field bounded while it is visited; the price and unlock level get their lower limit
  // from CheckContent.
  f("_initAmount", _initAmount, engine::Range{0, 1000000});
  f("_requiresClickedObject", _requiresClickedObject);
  f("_requiresPopup", _requiresPopup);
  f("_title", _title);
  f("_hintText", _hintText);
  f("_alertText", _alertText);
  f("_iconSize", _iconSize);
}

// The checks are independent, so one pass can report all three fields; 0 passes each.
void BoosterData::CheckContent(const ContentReport& report) const {
  if (_unlockLevelIndex < 0) report("/fields/_unlockLevelIndex", "expected 0 or more");
  if (_purchasePrice < 0) report("/fields/_purchasePrice", "expected 0 or more");
  // Saved uses never go below 0, so a negative start would not survive its first write.
  if (_initAmount < 0) report("/fields/_initAmount", "expected 0 or more");
}

}  // namespace game
