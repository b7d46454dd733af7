#pragma once
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/Asset.h"
#include "engine/data/Fields.h"

namespace engine {

// One language's terms: content/Localization/<code>.json. A term maps to its text, or, when
// the text depends on a count, to an object of the language's plural forms (PluralRules.h).
class LanguageTerms final : public Asset {
  ENGINE_ASSET(LanguageTerms)
 public:
  std::string _displayName;
  nlohmann::json _terms = nlohmann::json::object();  // term → translation
  void Visit(Fields& f) override {
    f("_displayName", _displayName);
    f("_terms", _terms);
  }
  // The code of the language, from its file name ("pt-BR").
  std::string Code() const;
  // Each text is a string or the language's plural forms, with the term's placeholders.
  void CheckContent(const ContentReport& report) const override;
};

// The placeholders of a format text: "{0} of {1:00}" gives {"0", "1:00"}; doubled braces
// are text.
std::multiset<std::string> Placeholders(std::string_view format);

// The faults of a language's terms against the English list: a term it lacks, or one the
// English list does not have (a misspelt term would never show).
void CheckTermsAgainst(const LanguageTerms& english, const LanguageTerms& language,
                       const Asset::ContentReport& report);

}  // namespace engine
