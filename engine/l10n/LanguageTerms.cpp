/*
 * Checks lists of translated terms and reports each fault through a callback, with the JSON
 * pointer of its place. CheckContent looks at one list alone: a term is itself a format text, so
 * its own placeholders are the ones its translations must have. CheckTermsAgainst compares only
 * the keys of two lists, in both directions. Neither stops at the first faulty term, so one run
 * can report several.
 */
#include "engine/l10n/LanguageTerms.h"

#include "engine/data/JsonFields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/PluralRules.h"

namespace engine {

ENGINE_REGISTER_ASSET(LanguageTerms)

namespace {

// The set {"0", "1:00"} reads "{0}, {1:00}" in a message, and an empty set reads "none".
std::string Listed(const std::multiset<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "{" : ", {") + item + "}";
  return out.empty() ? "none" : out;
}

std::string Quoted(std::string_view term) {
  return "\"" + std::string(term) + "\"";
}

}  // namespace

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the code.
std::string LanguageTerms::Code() const {
  const std::string& path = AssetPath();
  return path.substr(path.rfind('/') + 1);
}

// A multiset drops the order but keeps repeats: a translation may move {0}, yet must use it as
// often as the term does.
std::multiset<std::string> Placeholders(std::string_view format) {
  std::multiset<std::string> out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '{') continue;
    // Steps over both braces, so "{{0}}" has no placeholder while "{{{0}}}" has one, "0".
    if (i + 1 < format.size() && format[i + 1] == '{') {
      ++i;
      continue;
    }
    const size_t close = format.find('}', i);
    if (close == std::string_view::npos) break;
    out.emplace(format.substr(i + 1, close - i - 1));
    i = close;
  }
  return out;
}

void LanguageTerms::CheckContent(const ContentReport& report) const {
  if (_displayName.empty()) report("/fields/_displayName", "expected the language's own name");
  if (!_terms.is_object()) return;  // the loader says so
  const std::string code = Code();
  for (auto it = _terms.begin(); it != _terms.end(); ++it) {
    const std::string pointer = JsonPointerAppend("/fields/_terms", it.key());
    const auto expected = Placeholders(it.key());
    auto checkText = [&](const nlohmann::json& text, const std::string& where) {
      if (!text.is_string()) {
        report(where, "expected a text");
        return;
      }
      const auto found = Placeholders(text.get_ref<const std::string&>());
      // The number pattern is part of a placeholder, so "{0:00}" does not match "{0}".
      if (found != expected) {
        report(where, "term " + Quoted(it.key()) + " has placeholders " + Listed(found) +
                          ", the term has " + Listed(expected));
      }
    };
    if (!it->is_object()) {
      checkText(*it, pointer);
      continue;
    }
    std::string needed;
    // Runs before the loop over the forms present, whose messages quote the finished list in
    // needed.
    for (PluralForm form : PluralForms(code)) {
      const std::string name(PluralFormName(form));
      needed += (needed.empty() ? "" : ", ") + name;
      if (!it->contains(name)) {
        report(pointer, "term " + Quoted(it.key()) + " lacks the plural form \"" + name + "\"");
      }
    }
    for (auto form = it->begin(); form != it->end(); ++form) {
      bool known = false;
      for (PluralForm f : PluralForms(code)) known = known || PluralFormName(f) == form.key();
      if (known) {
        checkText(*form, JsonPointerAppend(pointer, form.key()));
      } else {
        // Reached, for example, by "few" in a German list; the text of such a form is not checked.
        report(JsonPointerAppend(pointer, form.key()),
               "term " + Quoted(it.key()) + ": \"" + form.key() + "\" is no plural form of '" +
                   code + "' (it has " + needed + ")");
      }
    }
  }
}

void CheckTermsAgainst(const LanguageTerms& english, const LanguageTerms& language,
                       const Asset::ContentReport& report) {
  if (!english._terms.is_object() || !language._terms.is_object()) return;
  for (auto it = english._terms.begin(); it != english._terms.end(); ++it) {
    if (!language._terms.contains(it.key())) {
      report("/fields/_terms", "missing term " + Quoted(it.key()));
    }
  }
  for (auto it = language._terms.begin(); it != language._terms.end(); ++it) {
    if (!english._terms.contains(it.key())) {
      report(JsonPointerAppend("/fields/_terms", it.key()),
             "term " + Quoted(it.key()) + " is not in " + english.FileName());
    }
  }
}

}  // namespace engine
