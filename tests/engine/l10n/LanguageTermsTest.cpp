/*
 * Checks the term lists that translate the game's texts, first with small lists built in memory
 * and then with the shipped ones. Loading a list through an AssetStore records faults within that
 * list in the store's errors, while CheckTermsAgainst compares two loaded lists and hands each
 * difference to a callback. A test therefore has to look at both places to see all that is wrong
 * with a language.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/data/AssetStore.h"
#include "engine/l10n/LanguageTerms.h"
#include "engine/l10n/PluralRules.h"
#include "tests/support/TestWorld.h"

namespace {

// Builds the JSON an asset file would hold. nlohmann::json turns a braced list into an object when
// each element is a pair starting with a string, which is why the callers can write terms as
// nested pairs.
nlohmann::json Language(const char* name, nlohmann::json terms) {
  return {{"type", "LanguageTerms"}, {"fields", {{"_displayName", name}, {"_terms", terms}}}};
}

// Each fault as "pointer: message", in the order they were said.
std::vector<std::string> Faults(const engine::AssetStore& store) {
  std::vector<std::string> out;
  for (const auto& e : store.Errors()) out.push_back(e.pointer + ": " + e.message);
  return out;
}

}  // namespace

// The result is a multiset: order in the text does not matter, but a placeholder used twice counts
// twice. The format after the colon is part of the entry, so {0:00} and {0} differ.
TEST(LanguageTermsTest, PlaceholdersOfAFormatText) {
  using Set = std::multiset<std::string>;
  EXPECT_EQ(engine::Placeholders("Level {0}"), Set{"0"});
  // The outer parentheses keep the comma between the braces from splitting the macro's arguments.
  EXPECT_EQ(engine::Placeholders("{1} of {0:00}"), (Set{"0:00", "1"}));
  EXPECT_EQ(engine::Placeholders("{{0}} {0}"), Set{"0"}) << "doubled braces are text";
  EXPECT_EQ(engine::Placeholders("+{0}s"), Set{"0"});
  EXPECT_EQ(engine::Placeholders("no braces"), Set{});
  // A brace that is never closed yields no placeholder, which matches Format leaving such text as
  // it stands.
  EXPECT_EQ(engine::Placeholders("open {0"), Set{});
}

// A language file's own faults name the term: a placeholder the term lacks or drops, a
// plural form the language needs and lacks, one it has not, a text that is no text.
TEST(LanguageTermsTest, AFilesFaultsNameTheTerm) {
  struct Case {
    const char* code;
    nlohmann::json terms;
    // Expected faults in order. Polish with "one" and "few" lacks only "many", so "other" is not
    // demanded there. For a counted text the pointer goes down to the form when one form is at
    // fault, as in ".../one" for Japanese, and stops at the term when a form is missing.
    std::vector<std::string> faults;
  } cases[] = {
      {"de", {{"Level {0}", "Level {0}"}, {"Play", "Spielen"}}, {}},
      {"ru",
       {{"Level {0}", "Уровень {1}"}},
       {"/fields/_terms/Level {0}: term \"Level {0}\" has placeholders {1}, the term has {0}"}},
      {"fr",
       {{"Level {0}", "Niveau"}},
       {"/fields/_terms/Level {0}: term \"Level {0}\" has placeholders none, the term has {0}"}},
      {"pl",
       {{"Levels completed: {0}",
         {{"one", "Ukończono {0} poziom"}, {"few", "Ukończono {0} poziomy"}}}},
       {"/fields/_terms/Levels completed: {0}: term \"Levels completed: {0}\" lacks the plural "
        "form \"many\""}},
      {"ja",
       {{"Levels completed: {0}", {{"other", "クリア：{0}"}, {"one", "クリア：{0}"}}}},
       {"/fields/_terms/Levels completed: {0}/one: term \"Levels completed: {0}\": \"one\" is no "
        "plural form of 'ja' (it has other)"}},
      {"pt-BR",
       {{"Levels completed: {0}", {{"one", "Nível {0}"}, {"other", "Níveis"}}}},
       {"/fields/_terms/Levels completed: {0}/other: term \"Levels completed: {0}\" has "
        "placeholders none, the term has {0}"}},
      {"es", {{"Play", 3}}, {"/fields/_terms/Play: expected a text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    testing_support::LogCapture quiet;
    // A new store for each case, so that Errors holds the faults of this list alone.
    engine::AssetStore store(engine::AssetStore::DefaultRoot());
    // The JSON carries no language code; the last part of the path is what tells the plural rules
    // which language this is.
    const std::string path = std::string("Test/") + c.code;
    store.AddSource(path, Language("Name", c.terms));
    // Faults in terms do not make the load fail: the list still arrives and the faults are read
    // from the store.
    ASSERT_TRUE(store.Load<engine::LanguageTerms>(path));
    EXPECT_EQ(Faults(store), c.faults);
  }
}

// Against the English list: every term it has, and no other (a misspelt one would never
// show).
TEST(LanguageTermsTest, ALanguageHasTheEnglishTermsAndOnlyThose) {
  testing_support::LogCapture quiet;
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  store.AddSource("Test/en", Language("English", {{"Play", "Play"}, {"Retry", "Retry"}}));
  store.AddSource("Test/fr", Language("Français", {{"Play", "Jouer"}, {"Retyr", "Rejouer"}}));
  auto english = store.Load<engine::LanguageTerms>("Test/en");
  auto french = store.Load<engine::LanguageTerms>("Test/fr");
  ASSERT_TRUE(english && french);
  std::vector<std::string> faults;
  // The reference list comes first, the checked one second. The misspelt "Retyr" gives two faults:
  // "Retry" is missing, reported at the terms object because it has no entry to point to, and
  // "Retyr" is unknown, reported at its own entry.
  engine::CheckTermsAgainst(*english, *french, [&](std::string pointer, std::string message) {
    faults.push_back(pointer + ": " + message);
  });
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "/fields/_terms: missing term \"Retry\"",
                        "/fields/_terms/Retyr: term \"Retyr\" is not in " + english->FileName()}));
}

// Every shipped language has every term of the English list with its placeholders, and
// its counted texts have the forms the language counts with.
TEST(LanguageTermsTest, EveryShippedLanguageHasEveryTermWithItsPlaceholders) {
  testing_support::LogCapture quiet;
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  auto english = store.Load<engine::LanguageTerms>("Localization/en");
  ASSERT_TRUE(english);
  // Without a lower bound, an almost empty English list would let the comparisons below pass with
  // little checked.
  ASSERT_GE(english->_terms.size(), 40u) << "the English list holds every term";
  const auto codes = store.List("Localization");
  // Counts English as well, which is then compared with itself. Adding or removing a shipped
  // language means changing this number and the list of codes expected in LocalizationTest.cpp.
  ASSERT_EQ(codes.size(), 12u);
  for (const std::string& path : codes) {
    SCOPED_TRACE(path);
    auto language = store.Load<engine::LanguageTerms>(path);
    ASSERT_TRUE(language);
    EXPECT_EQ(language->_terms.size(), english->_terms.size());
    engine::CheckTermsAgainst(*english, *language, [&](std::string pointer, std::string message) {
      ADD_FAILURE() << pointer << ": " << message;
    });
  }
  // One store served all the loads, so this reports the placeholder and plural faults of the whole
  // set, which the comparison callback does not receive.
  for (const auto& e : store.Errors()) ADD_FAILURE() << e.ToString();
}
