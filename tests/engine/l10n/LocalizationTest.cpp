#include <gtest/gtest.h>

#include "engine/l10n/Localization.h"
#include "tests/support/TestWorld.h"

using engine::Format;

TEST(FormatTest, CompositeFormattingTable) {
  struct Case {
    std::string format;
    std::vector<engine::FormatArg> args;
    std::string expected;
  };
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

  EXPECT_FALSE(l.SetLanguage("xx"));
  EXPECT_FALSE(l.SetLanguage("../Scenes/Empty"));
  EXPECT_EQ(l.CurrentLanguage(), "de");
  EXPECT_TRUE(l.SetLanguage("en"));
  EXPECT_EQ(l.Translate("NO SPACE LEFT"), "NO SPACE LEFT");
  EXPECT_EQ(changed, 2);
}
