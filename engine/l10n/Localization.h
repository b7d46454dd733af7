#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class AssetStore;
class LanguageTerms;

// Translation of the game's terms into the current language. A term is the English text
// itself, so English needs no entries and an untranslated term shows as written.
class Localization {
 public:
  explicit Localization(AssetStore& assets);

  std::string Translate(std::string_view term) const;
  // The term's text for a count: its plural form for the count in the current language
  // when it has forms ("Levels completed: {0}" in Polish), else its one text.
  std::string Translate(std::string_view term, int64_t count) const;
  // Code of the shown language: its file's name in content/Localization ("de", "pt-BR").
  const std::string& CurrentLanguage() const { return _current; }
  // Codes of the shipped languages ("de", "en", "pt-BR"), sorted.
  std::vector<std::string> Languages() const;
  // False (and nothing changes) for a code that is not a shipped language's.
  bool SetLanguage(const std::string& code);

  Event<> LanguageChangedEvent;

  // A language tag of a code or POSIX locale name: "de_DE.UTF-8" gives "de-DE", "pt_br" and
  // "pt-BR" give "pt-BR", "ja" gives "ja"; "C", "POSIX", an empty name and one that is no
  // language give "".
  static std::string LanguageOfLocale(std::string_view locale);
  // The shipped language a code or locale stands for: the same language of the same region
  // ("pt_BR" gives "pt-BR"), else the language without a region ("de_AT" gives "de"), else
  // its first shipped region ("pt" gives "pt-BR"); "" when none is shipped.
  std::string ShippedLanguage(std::string_view locale) const;
  // The languages the system asks for, first the most wanted: in the browser its preferred
  // languages, on the desktop the first set of LC_ALL, LC_MESSAGES and LANG.
  static std::vector<std::string> SystemLanguages();
  // The language of a run: `requested` when given (false, with `error` naming it and the
  // shipped ones, when no shipped language stands for it), else the first of the system's
  // that is shipped, else English.
  bool ChooseLanguage(const std::string& requested, std::string& error);
  // Whether the run was asked for its language (ChooseLanguage with a code); a language
  // the player saved earlier then stays unused.
  bool Chosen() const { return _chosen; }

 private:
  AssetStore& _assets;
  std::string _current = "en";
  bool _chosen = false;
  std::shared_ptr<LanguageTerms> _terms;
};

using FormatArg = std::variant<int64_t, double, std::string>;

// Composite formatting of the game's texts: "{0}", "{1}", "{0:00}" (at least two digits),
// "{0:0.00}" or "{0:F2}" (two decimals), "{{" and "}}" for braces. A malformed format or
// a missing argument gives the format text as it stands.
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);
std::string Format(std::string_view format, const std::vector<FormatArg>& args);

}  // namespace engine
