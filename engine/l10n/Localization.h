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
  const std::string& CurrentLanguage() const { return _current; }
  // Codes of the shipped languages ("en", "de"), sorted.
  std::vector<std::string> Languages() const;
  // False (and nothing changes) for a language that is not shipped.
  bool SetLanguage(const std::string& code);

  Event<> LanguageChangedEvent;

  // The language code of a POSIX locale name: "de_DE.UTF-8" gives "de"; "C", "POSIX" and an
  // empty name give "".
  static std::string LanguageOfLocale(std::string_view locale);
  // The language the desktop asks for: the first set of LC_ALL, LC_MESSAGES and LANG.
  static std::string SystemLanguage();
  // The language of a run: `requested` when given (false, with `error` naming it and the
  // shipped ones, when it is not shipped), else the system's when shipped, else English.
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
