/*
 * Chooses the banner's caption and colours from the saved level index. Indexes below the tutorial
 * count are lessons, and later ones pick an entry from the level list, whose type decides the
 * style. Show and language changes both go through UpdateText, which hands the result to Apply.
 */
#include "game/ui/UILevelTitle.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"
#include "game/common/Saturating.h"
#include "game/flow/GameManager.h"
#include "game/services/PlayerPrefsManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UILevelTitle)

void UILevelTitle::Visit(engine::Fields& f) {
  TweenAnimatedUIElement::Visit(f);
  f("_titleText", _titleText);
  f("_back", _back);
  f("_textFormat", _textFormat);
  f("_textColor", _textColor);
  f("_backColor", _backColor);
  f("_bonusTextColor", _bonusTextColor);
  f("_bonusBackColor", _bonusBackColor);
  f("_bonusLevelText", _bonusLevelText);
  f("_bossTextColor", _bossTextColor);
  f("_bossBackColor", _bossBackColor);
  f("_bossLevelText", _bossLevelText);
  f("_tutorialLevelText", _tutorialLevelText);
}

void UILevelTitle::Apply(const std::string& text, const engine::Color& textColor,
                         const engine::Color& backColor) {
  if (_titleText) {
    _titleText->SetText(text);
    _titleText->SetColor(textColor);
  }
  if (_back) _back->SetColor(backColor);
}

void UILevelTitle::Awake() {
  GetWorld().L10n().LanguageChangedEvent.Subscribe(this, &UILevelTitle::UpdateText);
}

void UILevelTitle::OnDestroy() {
  // Pairs with Awake: the subscription lasts for the component's life, so a hidden banner is
  // retranslated too.
  GetWorld().L10n().LanguageChangedEvent.Unsubscribe(this, &UILevelTitle::UpdateText);
}

void UILevelTitle::Show() {
  UpdateText();
  TweenAnimatedUIElement::Show();
}

void UILevelTitle::UpdateText() {
  const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  const GameManager* manager = GameManager::Instance();
  const LevelsContainer* levels = manager ? manager->LevelsContainer() : nullptr;
  const int i = prefs ? prefs->LevelIndex() : 0;
  const int tutorials = LevelsContainer::TutorialCount(levels);
  const auto& l10n = GetWorld().L10n();
  // Tested first, so the subtraction below cannot go negative.
  if (i < tutorials) {
    // Tutorials show the banner too: it tells the player the level is a lesson.
    Apply(l10n.Translate(_tutorialLevelText), _textColor, _backColor);
  } else if (levels && !levels->Levels().empty()) {
    const auto& list = levels->Levels();
    // The list repeats after its end: with 3 tutorials and 10 levels, index 15 gives (15 - 3) %
    // 10, which is entry 2.
    const auto& entry = list[static_cast<size_t>(i - tutorials) % list.size()];
    // A null entry counts as None and falls to the default, where the banner keeps its previous
    // text and colours.
    switch (entry ? LevelsContainer::TemplateLevelType(*entry) : LevelType::None) {
      case LevelType::Boss:
        Apply(l10n.Translate(_bossLevelText), _bossTextColor, _bossBackColor);
        break;
      case LevelType::Bonus:
        Apply(l10n.Translate(_bonusLevelText), _bonusTextColor, _bonusBackColor);
        break;
      case LevelType::Common:
        // The number comes from the whole index, tutorials included, and does not restart with the
        // list: index 15 shows 16.
        Apply(engine::Format(l10n.Translate(_textFormat), {SaturatingAdd(i, 1)}), _textColor,
              _backColor);
        break;
      default:
        break;
    }
  }
}

}  // namespace game
