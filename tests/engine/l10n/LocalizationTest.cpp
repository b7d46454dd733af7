/*
 * Checks how the game picks a language and turns terms into shown text. A locale name is reduced
 * to a language tag, the tag is matched to a shipped language, and the chosen language then
 * decides the translation and the plural form for a count. Format fills the placeholders last,
 * after the form is known. Tests that need shipped languages build a TestWorld and use its
 * Localization, while formatting, locale parsing and the plural rules are called without one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/l10n/Localization.h"
#include "engine/l10n/PluralRules.h"
#include "tests/support/TestWorld.h"

using engine::Format;

TEST(FormatTest, CompositeFormattingTable) {
  struct Case {
    std::string format;
    std::vector<engine::FormatArg> args;
    std::string expected;
  };
  // {0:00} sets a minimum of two digits: 5 becomes 05, 125 stays whole, and the sign of -4 is not
  // counted, giving -04. A placeholder with an index past the arguments, a name instead of a
  // number or an unknown format stays in the output, so a bad translation shows up as text instead
  // of failing.
  const Case cases[] = {
      {"Level {0}", {int64_t{7}}, "Level 7"},
      {"{1} of {0}", {int64_t{3}, std::string("two")}, "two of 3"},
      {"{0:00}:{1:00}", {int64_t{5}, int64_t{7}}, "05:07"},
      {"{0:00}", {int64_t{125}}, "125"},
      {"{0:00}", {int64_t{-4}}, "-04"},
      {"Loading: {0:0.00}%", {42.5}, "Loading: 42.50%"},
      {"{0:F2}", {1.005}, "1.00"},  // binary 1.005 is just below; rounds down
      {"{0:F2}", {2.675001}, "2.68"},
      {"{0:0.00}", {int64_t{3}}, "3.00"},
      {"{0}", {0.5}, "0.5"},
      {"{{literal}} {0}", {int64_t{1}}, "{literal} 1"},
      {"no args", {}, "no args"},
      // Malformed: the text as it stands.
      {"Level {0", {int64_t{1}}, "Level {0"},
      {"Level {1}", {int64_t{1}}, "Level {1}"},
      {"Level {x}", {int64_t{1}}, "Level {x}"},
      {"Level {}", {int64_t{1}}, "Level {}"},
      {"Level }", {int64_t{1}}, "Level }"},
      {"{0:zz}", {int64_t{1}}, "{0:zz}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format;
  }
}

TEST(LocalizationTest, TranslatesShippedTermsAndRaisesLanguageChanged) {
  testing_support::TestWorld w;
  engine::Localization& l = *w.localization;
  EXPECT_EQ(l.CurrentLanguage(), "en");
  EXPECT_EQ(l.Translate("NO SPACE LEFT"), "NO SPACE LEFT");
  auto langs = l.Languages();
  EXPECT_NE(std::find(langs.begin(), langs.end(), "de"), langs.end());

  int changed = 0;
  // Subscribed after the world has its start language, so the count begins with the first switch
  // below.
  l.LanguageChangedEvent.Subscribe([&] { ++changed; });
  EXPECT_TRUE(l.SetLanguage("de"));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(l.Translate("NO SPACE LEFT"), "KEIN PLATZ MEHR");
  // A term without a translation comes back unchanged, so the English term doubles as the fallback
  // text.
  EXPECT_EQ(l.Translate("a term nobody translated"), "a term nobody translated");
  EXPECT_TRUE(l.SetLanguage("de"));
  EXPECT_EQ(changed, 1) << "the same language again is no change";

  EXPECT_FALSE(l.SetLanguage("xx"));
  // A code shaped like a path to another asset must be refused just like an unknown one, and a
  // refusal keeps the current language.
  EXPECT_FALSE(l.SetLanguage("../Scenes/Empty"));
  EXPECT_EQ(l.CurrentLanguage(), "de");
  EXPECT_TRUE(l.SetLanguage("en"));
  EXPECT_EQ(l.Translate("NO SPACE LEFT"), "NO SPACE LEFT");
  // The two changes are English to German and back; the repeated "de" and both refused codes
  // raised nothing.
  EXPECT_EQ(changed, 2);
}

// Codes and locale names read as language tags: the language in small letters, a region
// in capitals; an encoding, a modifier or a script is left out.
TEST(LocalizationTest, TheLanguageOfALocaleName) {
  // A region may be two letters or three digits, as in es-419. With zh-Hant-TW the script ends the
  // reading, so the region behind it is lost too and only zh remains. A language part with a
  // digit, of one letter or as long as "deutsch" is rejected, while a bare trailing dash after
  // "ko" does no harm.
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {
      {"de_DE.UTF-8", "de-DE"},
      {"de", "de"},
      {"en_GB", "en-GB"},
      {"DE_AT", "de-AT"},
      {"de@euro", "de"},
      {"pt_BR", "pt-BR"},
      {"pt-br", "pt-BR"},
      {"ja_JP.UTF-8", "ja-JP"},
      {"es-419", "es-419"},
      {"zh-Hant-TW", "zh"},
      {"sr_RS@latin", "sr-RS"},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
      {"../../x", ""},
      {"d3_DE", ""},
      {"d", ""},
      {"deutsch", ""},
      {"ko-", "ko"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Localization::LanguageOfLocale(c.locale), c.language) << c.locale;
  }
}

// The shipped language a code stands for: its own region's, else the language's without a
// region, else the language's first shipped region.
TEST(LocalizationTest, TheShippedLanguageOfACode) {
  testing_support::TestWorld w;
  // pt_PT shows the last step: neither pt-PT nor a plain pt is shipped, so pt-BR serves. de_AT
  // stops one step earlier at de. zh_CN finds no Chinese at all, and "../en" is not trimmed down
  // to en.
  struct Case {
    const char* asked;
    const char* shipped;
  } cases[] = {
      {"pt_BR", "pt-BR"}, {"pt-BR", "pt-BR"}, {"pt_BR.UTF-8", "pt-BR"},
      {"pt", "pt-BR"},    {"pt_PT", "pt-BR"}, {"ja_JP.UTF-8", "ja"},
      {"ko_KR", "ko"},    {"de_AT", "de"},    {"fr-CA", "fr"},
      {"zh_CN", ""},      {"C", ""},          {"../en", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(w.localization->ShippedLanguage(c.asked), c.shipped) << c.asked;
  }
}

// A counted text takes the form its language gives the count: Polish and Russian tell one,
// few and many apart by the last digits, French counts 0 as one, Japanese has one form.
TEST(LocalizationTest, PluralFormsFollowEachLanguagesRule) {
  using engine::PluralForm;
  // The last two digits go before the last one: in Polish 22 is few, but 12 and 112 are many.
  // Polish keeps one for 1 alone, so 21 is many, while Russian gives one to 21 and 101 but not to
  // 11. A negative count takes the form of its size, so -2 is few like 2.
  struct Case {
    const char* language;
    int64_t n;
    PluralForm form;
  } cases[] = {
      {"en", 1, PluralForm::One},  {"en", 0, PluralForm::Other},  {"en", 2, PluralForm::Other},
      {"de", 1, PluralForm::One},  {"pt-BR", 1, PluralForm::One}, {"pt-BR", 3, PluralForm::Other},
      {"fr", 0, PluralForm::One},  {"fr", 1, PluralForm::One},    {"fr", 2, PluralForm::Other},
      {"pl", 1, PluralForm::One},  {"pl", 2, PluralForm::Few},    {"pl", 4, PluralForm::Few},
      {"pl", 5, PluralForm::Many}, {"pl", 12, PluralForm::Many},  {"pl", 21, PluralForm::Many},
      {"pl", 22, PluralForm::Few}, {"pl", 112, PluralForm::Many}, {"pl", 0, PluralForm::Many},
      {"ru", 1, PluralForm::One},  {"ru", 21, PluralForm::One},   {"ru", 11, PluralForm::Many},
      {"ru", 3, PluralForm::Few},  {"ru", 13, PluralForm::Many},  {"ru", 101, PluralForm::One},
      {"ru", 0, PluralForm::Many}, {"ja", 1, PluralForm::Other},  {"ko", 2, PluralForm::Other},
      {"pl", -2, PluralForm::Few},
  };
  for (const Case& c : cases) {
    // Comparing the names makes a failed row report forms by name instead of by enum value.
    EXPECT_EQ(engine::PluralFormName(engine::PluralOf(c.language, c.n)),
              engine::PluralFormName(c.form))
        << c.language << " " << c.n;
  }

  // The shipped counter reads as a native player counts.
  testing_support::TestWorld w;
  engine::Localization& l = *w.localization;
  struct Shown {
    const char* language;
    int64_t n;
    const char* text;
  } shown[] = {
      {"pl", 1, "Ukończono 1 poziom"},   {"pl", 3, "Ukończono 3 poziomy"},
      {"pl", 5, "Ukończono 5 poziomów"}, {"pl", 22, "Ukończono 22 poziomy"},
      {"ru", 21, "Пройден 21 уровень"},  {"ru", 2, "Пройдено 2 уровня"},
      {"ru", 11, "Пройдено 11 уровней"}, {"ja", 7, "クリアしたレベル：7"},
      {"en", 1, "Levels completed: 1"},  {"de", 2, "Geschaffte Level: 2"},
  };
  for (const Shown& c : shown) {
    // Stops the test on failure, since the world is reused and the row would otherwise be read in
    // the previous row's language.
    ASSERT_TRUE(l.SetLanguage(c.language)) << c.language;
    // The count is needed twice: Translate uses it to choose the form and leaves {0} in the text,
    // then Format puts the number in. Russian 21 takes the form for one and reads "Пройден 21
    // уровень", while 11 takes many and reads "Пройдено 11 уровней".
    EXPECT_EQ(engine::Format(l.Translate("Levels completed: {0}", c.n), {c.n}), c.text);
  }
}

namespace {

// Sets the locale variables for one scope and puts the old ones back.
struct LocaleEnvironment {
  // The order matches the constructor's parameters, and the same index is used for `saved` and
  // `had`.
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[3];
  // Tells a variable that was unset from one that was set to nothing, so the destructor can
  // restore either state exactly.
  bool had[3] = {};
  LocaleEnvironment(const char* all, const char* messages, const char* lang) {
    const char* values[] = {all, messages, lang};
    for (int i = 0; i < 3; ++i) {
      const char* old = std::getenv(kNames[i]);
      had[i] = old != nullptr;
      // Copied at once, because the pointer from getenv may stop being valid when the variable is
      // changed just below.
      if (old) saved[i] = old;
      if (values[i]) {
        setenv(kNames[i], values[i], 1);
      } else {
        // A null value removes the variable. Otherwise the settings of the machine running the
        // tests would leak in, and an LC_ALL from there would override the row's LANG.
        unsetenv(kNames[i]);
      }
    }
  }
  ~LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) {
      if (had[i]) {
        setenv(kNames[i], saved[i].c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }
};

}  // namespace

// A run's language: the one asked for on the command line, else the desktop's (LC_ALL
// before LC_MESSAGES before LANG) when it is shipped, else English.
TEST(LocalizationTest, TheRunsLanguageComesFromTheRequestOrTheSystemLocale) {
  // LC_MESSAGES de_CH beats LANG en_US and gives de; LC_ALL en_US beats two German settings and
  // gives en. A request goes through the same matching as a locale, so pt_BR, ja_JP.UTF-8 and RU
  // are accepted. An unknown request is an error and does not fall back to the desktop: "xx" under
  // de_DE leaves en.
  struct Case {
    const char* requested;
    const char* all;
    const char* messages;
    const char* lang;
    bool ok;
    const char* language;
  } cases[] = {
      {"", nullptr, nullptr, "de_DE.UTF-8", true, "de"},
      {"", nullptr, "de_CH", "en_US.UTF-8", true, "de"},
      {"", "en_US", "de_DE", "de_DE", true, "en"},
      {"", "", "", "de_AT", true, "de"},  // empty variables do not count
      {"", nullptr, nullptr, "fr_FR.UTF-8", true, "fr"},
      {"", nullptr, nullptr, "pt_BR.UTF-8", true, "pt-BR"},
      {"", nullptr, nullptr, "ja_JP.UTF-8", true, "ja"},
      {"", "ko_KR.UTF-8", nullptr, "de_DE", true, "ko"},
      {"", nullptr, nullptr, "zh_CN.UTF-8", true, "en"},
      {"", nullptr, nullptr, "C", true, "en"},
      {"", nullptr, nullptr, nullptr, true, "en"},
      {"de", nullptr, nullptr, "en_US", true, "de"},
      {"en", nullptr, nullptr, "de_DE", true, "en"},
      {"pt_BR", nullptr, nullptr, "de_DE", true, "pt-BR"},
      {"pt-BR", nullptr, nullptr, nullptr, true, "pt-BR"},
      {"ja_JP.UTF-8", nullptr, nullptr, nullptr, true, "ja"},
      {"RU", nullptr, nullptr, nullptr, true, "ru"},
      {"xx", nullptr, nullptr, "de_DE", false, "en"},
      {"../Scenes/Game", nullptr, nullptr, nullptr, false, "en"},
  };
  for (const Case& c : cases) {
    // `lang` is null in several rows, and appending a null pointer to a string is undefined, so a
    // dash takes its place.
    SCOPED_TRACE(std::string(c.requested) + " / " + (c.lang ? c.lang : "-"));
    // Declared before the world, so the variables are set while the world is built and are put
    // back only after it is gone.
    LocaleEnvironment env(c.all, c.messages, c.lang);
    // A new world starts in English, which is why refused requests are expected to end with "en"
    // whatever the previous row chose.
    testing_support::TestWorld w;
    std::string error;
    EXPECT_EQ(w.localization->ChooseLanguage(c.requested, error), c.ok);
    EXPECT_EQ(w.localization->CurrentLanguage(), c.language);
    if (!c.ok) {
      EXPECT_NE(error.find(std::string("no language '") + c.requested + "'"), std::string::npos)
          << error;
      // The message lists the shipped codes in sorted order, so this text changes whenever a
      // language is added or removed.
      EXPECT_NE(error.find("shipped: de, en, es, fr, it, ja, ko, nl, pl, pt-BR, ru, tr"),
                std::string::npos)
          << error;
    }
  }
}
