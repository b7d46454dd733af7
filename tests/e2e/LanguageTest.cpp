#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/l10n/LanguageTerms.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/LocalizedText.h"
#include "tests/e2e/GameDriver.h"

using e2e_testing::UIState;

namespace {

struct Game : e2e_testing::Game {
  using e2e_testing::Game::Game;

  std::vector<engine::TextLabel*> VisibleLabels() {
    std::vector<engine::TextLabel*> out;
    for (engine::TextLabel* l : w->FindObjectsOfType<engine::TextLabel>()) {
      if (!l->Text().empty()) out.push_back(l);
    }
    return out;
  }
  std::string Text(const std::string& path) {
    engine::Transform* t = CanvasPart(path);
    auto* label = t ? t->GetObject().GetComponent<engine::TextLabel>() : nullptr;
    return label ? label->Text() : "<no label at " + path + ">";
  }
  // The English texts that read otherwise in a language.
  std::map<std::string, std::string> OtherThanEnglish(const std::string& language) {
    auto terms = w->Assets().Load<engine::LanguageTerms>("Localization/" + language);
    std::map<std::string, std::string> out;
    if (!terms) return out;
    for (auto& [term, text] : terms->_terms.items()) {
      if (text.is_string() && text.get<std::string>() != term) out[term] = text.get<std::string>();
    }
    return out;
  }
  // Every visible label in the current language: a localised one shows its term's
  // translation, and none shows English that the language writes otherwise.
  void ExpectEveryLabelIn(const std::string& language) {
    ASSERT_EQ(w->L10n().CurrentLanguage(), language);
    const auto otherwise = OtherThanEnglish(language);
    for (engine::TextLabel* label : VisibleLabels()) {
      SCOPED_TRACE(label->GetObject().Name() + ": " + label->Text());
      if (auto* term = label->GetObject().GetComponent<game::LocalizedText>()) {
        EXPECT_EQ(label->Text(), w->L10n().Translate(term->Term()));
      }
      EXPECT_EQ(otherwise.count(label->Text()), 0u) << "still in English";
    }
  }
  // Opens the list from the settings card and taps a language's entry.
  bool Pick(const std::string& code) {
    if (!TapPart("Settings Window/Card/Language/Switch")) return false;
    w.Step();
    if (!TapPart("Settings Window/Language List/Panel/Entries/Language " + code)) return false;
    w.Step();
    return true;
  }
};

}  // namespace

// The settings window lists every shipped language, each named in itself; a pick shows it
// at once on every label on screen, those the window covers too, and the card comes back.
TEST(LanguageTest, TheLanguageListOffersEveryLanguageAndAPickReTranslatesEveryLabel) {
  Game g(e2e_testing::ShippedTutorialCount());
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapPart("Settings Button"));
  g.w.StepSeconds(0.5);
  EXPECT_EQ(g.Text("Main Menu/Play/Label"), "Play");
  EXPECT_EQ(g.Text("Settings Window/Card/Language/Switch/Name"), "English");
  const size_t shown = g.VisibleLabels().size();
  ASSERT_GE(shown, 8u) << "menu, road, coins and the window's rows";

  ASSERT_TRUE(g.TapPart("Settings Window/Card/Language/Switch"));
  g.w.Step();
  const struct Entry {
    const char *code, *name, *play;
  } entries[] = {
      {"de", "Deutsch", "Spielen"}, {"en", "English", "Play"},
      {"es", "Español", "Jugar"},   {"fr", "Français", "Jouer"},
      {"it", "Italiano", "Gioca"},  {"ja", "日本語", "プレイ"},
      {"ko", "한국어", "플레이"},   {"nl", "Nederlands", "Spelen"},
      {"pl", "Polski", "Graj"},     {"pt-BR", "Português (Brasil)", "Jogar"},
      {"ru", "Русский", "Играть"},  {"tr", "Türkçe", "Oyna"},
  };
  engine::Transform* list = g.CanvasPart("Settings Window/Language List/Panel/Entries");
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->GetObject().ActiveInHierarchy());
  EXPECT_FALSE(g.CanvasPart("Settings Window/Card")->GetObject().ActiveSelf()) << "in its place";
  ASSERT_EQ(list->Children().size(), std::size(entries));
  for (const Entry& e : entries) {
    EXPECT_EQ(g.Text(std::string("Settings Window/Language List/Panel/Entries/Language ") + e.code +
                     "/Name"),
              e.name);
  }
  ASSERT_TRUE(g.TapPart("Settings Window/Language List/Panel/Entries/Language de"));
  g.w.Step();
  EXPECT_TRUE(g.CanvasPart("Settings Window/Card")->GetObject().ActiveSelf());
  EXPECT_FALSE(list->GetObject().ActiveInHierarchy());
  g.ExpectEveryLabelIn("de");
  EXPECT_EQ(g.Text("Settings Window/Card/Title"), "Einstellungen");
  EXPECT_EQ(g.Text("Settings Window/Card/Language/Switch/Name"), "Deutsch")
      << "a language is named in itself";
  EXPECT_EQ(g.VisibleLabels().size(), shown);

  for (const Entry& e : entries) {
    SCOPED_TRACE(e.code);
    ASSERT_TRUE(g.Pick(e.code));
    g.ExpectEveryLabelIn(e.code);
    EXPECT_EQ(g.Text("Main Menu/Play/Label"), e.play);
    EXPECT_EQ(g.Text("Settings Window/Card/Language/Switch/Name"), e.name);
    EXPECT_EQ(g.Prefs()->Language(), e.code);
  }
}

// The pick is saved and the next start shows it, unless that run was asked for a language
// (the command line's `--language`); a saved language no longer shipped leaves English.
TEST(LanguageTest, ThePickedLanguageIsSavedAndTheNextStartUsesIt) {
  {
    Game g(e2e_testing::ShippedTutorialCount());
    ASSERT_TRUE(g.ReachState(UIState::Start));
    ASSERT_TRUE(g.TapPart("Settings Button"));
    g.w.StepSeconds(0.5);
    ASSERT_TRUE(g.Pick("pt-BR"));
    EXPECT_EQ(g.Prefs()->Language(), "pt-BR");
  }
  struct Start : e2e_testing::GameWorld, e2e_testing::GameDriver {
    Start(const char* saved, const char* asked)
        : GameDriver(Prepare(world, saved, asked), e2e_testing::ShippedTutorialCount()) {}
    static testing_support::TestWorld& Prepare(testing_support::TestWorld& w, const char* saved,
                                               const char* asked) {
      // Four bytes under "Language", the rest of a longer code under "Language End".
      int32_t packed[2] = {};
      for (int i = 0; saved[i] && i < 8; ++i) {
        packed[i / 4] |= static_cast<int32_t>(saved[i]) << (8 * (i % 4));
      }
      w.prefs->SetInt("Language", packed[0]);
      w.prefs->SetInt("Language End", packed[1]);
      std::string error;
      if (*asked) {
        EXPECT_TRUE(w->L10n().ChooseLanguage(asked, error)) << error;
      }
      return w;
    }
  };
  struct Case {
    const char *saved, *asked, *shown, *play;
  } cases[] = {{"de", "", "de", "Spielen"},
               {"de", "en", "en", "Play"},
               {"pt-BR", "", "pt-BR", "Jogar"},
               {"ko", "ja_JP.UTF-8", "ja", "プレイ"},
               {"xx", "", "en", "Play"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.saved) + " asked " + c.asked);
    Start g(c.saved, c.asked);
    ASSERT_TRUE(g.ReachState(UIState::Start));
    EXPECT_EQ(g.w->L10n().CurrentLanguage(), c.shown);
    engine::Transform* label = g.CanvasPart("Main Menu/Play/Label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetObject().GetComponent<engine::TextLabel>()->Text(), c.play);
  }
}

// In a level the banner and the counter, whose texts the game sets, follow the language
// while they are shown.
TEST(LanguageTest, TheHudOfALevelFollowsTheLanguageWhileShown) {
  Game g(e2e_testing::ShippedTutorialCount() + 2);  // a bonus level with a moves limit
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  EXPECT_EQ(g.Text("HUD/Level Title/Text"), "Bonus Level");
  g.w->L10n().SetLanguage("de");
  g.w.Step();
  g.ExpectEveryLabelIn("de");
  EXPECT_EQ(g.Text("HUD/Level Title/Text"), "Bonus-Level");
  EXPECT_EQ(g.Text("HUD/Moves Counter/Content/Title"), "Züge");
}
