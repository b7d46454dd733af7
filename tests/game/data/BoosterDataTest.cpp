/*
 * Checks how booster texts pass through localization, first with a made-up booster in German and
 * then with the shipped ones. The stored text is itself the lookup term, so a missing translation
 * falls back to that text. The second test relies on this: it reads each term through an English
 * localization and looks for it in the term table of every other language.
 */
#include <gtest/gtest.h>

#include "engine/data/AssetStore.h"
#include "engine/l10n/LanguageTerms.h"
#include "engine/l10n/Localization.h"
#include "game/data/SettingsFacade.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

using game_testing::Asset;

TEST(BoosterDataTest, TextsAreTranslatedAndAnEmptyTermStaysEmpty) {
  testing_support::LogCapture quiet;
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  store.AddSource("Test/Booster", Asset("BoosterData", {{"_unlockLevelIndex", 0},
                                                        {"_icon", nullptr},
                                                        {"_purchasePrice", 0},
                                                        {"_initAmount", 1},
                                                        {"_requiresClickedObject", false},
                                                        {"_requiresPopup", false},
                                                        {"_title", "Hammer"},
                                                        {"_hintText", ""},
                                                        {"_alertText", "Not shipped"},
                                                        {"_iconSize", {1, 1}}}));
  engine::Localization l10n(store);
  ASSERT_TRUE(l10n.SetLanguage("de"));
  auto booster = store.Load<game::BoosterData>("Test/Booster");
  ASSERT_TRUE(booster);
  EXPECT_EQ(booster->Title(l10n), "Hammer");
  EXPECT_EQ(booster->HintText(l10n), "");
  EXPECT_EQ(booster->AlertText(l10n), "Not shipped") << "an unknown term shows as written";
}

// Every shipped booster text has an entry in every shipped language but English.
TEST(BoosterDataTest, ShippedBoosterTextsAreTranslated) {
  testing_support::LogCapture quiet;
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  // Points the settings facade at this store, so it must be in place before the boosters are read
  // through Instance().
  game_testing::ScopedSettingsStore scope(&store);
  engine::Localization english(store);
  const auto& boosters = game::SettingsFacade::Instance().BoostersCollection().BoostersData();
  // A fixed count keeps the loops below from passing on an empty collection.
  ASSERT_EQ(boosters.size(), 3u);
  for (const auto& code : english.Languages()) {
    // English needs no table of its own, as the terms are the English texts.
    if (code == "en") continue;
    auto terms = store.Load<engine::LanguageTerms>("Localization/" + code);
    ASSERT_TRUE(terms) << code;
    for (const auto& b : boosters) {
      // Goes through the three text getters as member pointers, so each booster gets the same
      // checks on title, hint and alert.
      for (auto text : {&game::BoosterData::Title, &game::BoosterData::HintText,
                        &game::BoosterData::AlertText}) {
        const std::string term = ((*b).*text)(english);
        // The shipped boosters must fill in all three texts, although an empty one is legal for a
        // booster in general.
        ASSERT_FALSE(term.empty()) << b->AssetPath();
        EXPECT_TRUE(terms->_terms.contains(term)) << code << " lacks \"" << term << '"';
      }
    }
  }
}
