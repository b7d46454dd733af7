/*
 * Pins down text formatting, switching between languages and the choice of a language for a run,
 * mostly as tables of input and expected output. The translation tests use a fresh test world each
 * time, whose localization starts in English and raises its event only when the language really
 * changes. The last test also rewrites the process's locale variables for each row and puts them
 * back afterwards, so that neither the machine's own settings nor an earlier row can decide a
 * result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/l10n/Localization.h"
#include "tests/support/TestWorld.h"

using engine::Format;

TEST(FormatTest, CompositeFormattingTable) {
  struct Case {
    std::string format;
    std::vector<engine::FormatArg> args;
    std::string expected;
  };
  // The zeros in {0:00} set a minimum number of digits: 5 becomes 05 and 125 keeps all three. A
  // minus sign is not counted among them, so -4 becomes -04.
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
  l.LanguageChangedEvent.Subscribe([&] { ++changed; });
  EXPECT_TRUE(l.SetLanguage("de"));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(l.Translate("NO SPACE LEFT"), "KEIN PLATZ MEHR");
  EXPECT_EQ(l.Translate("a term nobody translated"), "a term nobody translated");
  EXPECT_TRUE(l.SetLanguage("de"));
  EXPECT_EQ(changed, 1) << "the same language again is no change";

  // A refused language returns false and changes nothing, whether it is unknown or shaped like a
  // path: German stays current and no event is raised. That is why the count ends at 2, one for de
  // and one for en.
  EXPECT_FALSE(l.SetLanguage("xx"));
  EXPECT_FALSE(l.SetLanguage("../Scenes/Empty"));
  EXPECT_EQ(l.CurrentLanguage(), "de");
  EXPECT_TRUE(l.SetLanguage("en"));
  EXPECT_EQ(l.Translate("NO SPACE LEFT"), "NO SPACE LEFT");
  EXPECT_EQ(changed, 2);
}

TEST(LocalizationTest, TheLanguageOfALocaleName) {
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {
      {"de_DE.UTF-8", "de"}, {"de", "de"},      {"en_GB", "en"},
      {"DE_AT", "de"},       {"de@euro", "de"}, {"C", ""},
      {"C.UTF-8", ""},       {"POSIX", ""},     {"", ""},
      {"../../x", ""},       {"d3_DE", ""},
  };
  // The language is what stands before the territory, encoding or modifier, in lower case, so
  // DE_AT gives de. C, POSIX and names whose language part holds a digit or dots give an empty
  // string.
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Localization::LanguageOfLocale(c.locale), c.language) << c.locale;
  }
}

namespace {

// Sets the locale variables for one scope and puts the old ones back.
struct LocaleEnvironment {
  // The order is that of the constructor's arguments and also indexes saved and had, so all of
  // them must stay in step.
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[3];
  // Tells a variable that was unset from one that was set but empty; saved holds an empty string
  // for both.
  bool had[3] = {};
  // A null argument unsets the variable while an empty string sets it to nothing, so a row can try
  // both.
  LocaleEnvironment(const char* all, const char* messages, const char* lang) {
    const char* values[] = {all, messages, lang};
    for (int i = 0; i < 3; ++i) {
      const char* old = std::getenv(kNames[i]);
      had[i] = old != nullptr;
      // Copied at once, because the setenv or unsetenv below may invalidate the pointer from
      // getenv.
      if (old) saved[i] = old;
      if (values[i]) {
        setenv(kNames[i], values[i], 1);
      } else {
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
  // An unshipped system locale such as fr_FR falls back to English and still counts as success. An
  // unshipped request such as xx fails, and the German in LANG is not taken in its place.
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
      {"", nullptr, nullptr, "fr_FR.UTF-8", true, "en"},
      {"", nullptr, nullptr, "C", true, "en"},
      {"", nullptr, nullptr, nullptr, true, "en"},
      {"de", nullptr, nullptr, "en_US", true, "de"},
      {"en", nullptr, nullptr, "de_DE", true, "en"},
      {"xx", nullptr, nullptr, "de_DE", false, "en"},
      {"../Scenes/Game", nullptr, nullptr, nullptr, false, "en"},
  };
  for (const Case& c : cases) {
    // lang can be null, which must not be appended to a string, hence the dash.
    SCOPED_TRACE(std::string(c.requested) + " / " + (c.lang ? c.lang : "-"));
    // Must come before ChooseLanguage reads the variables. It is destroyed at the end of each row,
    // so the next row saves and restores the real environment again.
    LocaleEnvironment env(c.all, c.messages, c.lang);
    testing_support::TestWorld w;
    std::string error;
    EXPECT_EQ(w.localization->ChooseLanguage(c.requested, error), c.ok);
    EXPECT_EQ(w.localization->CurrentLanguage(), c.language);
    if (!c.ok) {
      EXPECT_NE(error.find(std::string("no language '") + c.requested + "'"), std::string::npos)
          << error;
      EXPECT_NE(error.find("shipped: de, en"), std::string::npos) << error;
    }
  }
}
