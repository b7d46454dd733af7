/*
 * Chooses the language of a run, looks up terms in it and fills numbers and texts into format
 * strings. ChooseLanguage takes the requested code or the system's locales, ShippedLanguage
 * reduces each to a language that has a file, and SetLanguage loads that file and announces the
 * change. Translate then reads the loaded terms and falls back to the term itself. Format keeps no
 * state and knows nothing of the language, so a caller translates first and formats the result.
 */
#include "engine/l10n/Localization.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/data/AssetStore.h"
#include "engine/l10n/LanguageTerms.h"
#include "engine/l10n/PluralRules.h"

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
// The browser's preferred languages, most wanted first, a comma between them.
// The body is JavaScript.
// clang-format off
EM_JS(char*, bl_browser_languages, (), {
  let list = "";
  try {
    // An empty or absent list falls back to the single language; when that is absent too, the
    // result is an empty text, which SystemLanguages reads as no languages.
    const langs = navigator.languages && navigator.languages.length ? navigator.languages
                                                                    : [navigator.language || ""];
    list = langs.join(",");
  } catch (e) {
  }
  const size = lengthBytesUTF8(list) + 1;
  const out = _malloc(size);
  stringToUTF8(list, out, size);
  return out;
});
// clang-format on
#endif

// This and the two helpers below compare ASCII ranges, so the C locale has no effect and bytes
// outside ASCII are not letters.
bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text of a term: a plural form when the term has forms, else the string.
std::string TextOf(const nlohmann::json& value, std::string_view form) {
  if (value.is_string()) return value.get<std::string>();
  if (!value.is_object()) return {};
  // The order matters for a term shown without a count: it asks for "other", which Polish and
  // Russian lists do not have, and so gets "many".
  for (std::string_view name : {form, std::string_view("other"), std::string_view("many")}) {
    auto it = value.find(std::string(name));
    if (it != value.end() && it->is_string()) return it->get<std::string>();
  }
  return {};
}

}  // namespace

Localization::Localization(AssetStore& assets) : _assets(assets) {}

std::string Localization::Translate(std::string_view term) const {
  return Translate(term, -1);
}

// A negative count means no count and takes the "other" form, which is how the overload above uses
// -1. An empty translation counts as missing, so the term itself is shown.
std::string Localization::Translate(std::string_view term, int64_t count) const {
  if (_terms) {
    auto it = _terms->_terms.find(std::string(term));
    const std::string_view form = count < 0 ? "other" : PluralFormName(PluralOf(_current, count));
    if (it != _terms->_terms.end()) {
      if (std::string text = TextOf(*it, form); !text.empty()) return text;
    }
  }
  return std::string(term);
}

std::vector<std::string> Localization::Languages() const {
  std::vector<std::string> out;
  for (auto& path : _assets.List("Localization")) {
    out.push_back(path.substr(path.find('/') + 1));
  }
  return out;
}

bool Localization::SetLanguage(const std::string& code) {
  // Since _current starts as "en", asking for English first succeeds without loading a file or
  // raising the event; _terms stays null and terms show as written.
  if (code == _current) return true;
  // A slash would make the code a path into a deeper folder instead of the name of one language.
  if (code.empty() || code.find('/') != std::string::npos ||
      !_assets.Exists("Localization/" + code)) {
    return false;
  }
  auto terms = _assets.Load<LanguageTerms>("Localization/" + code);
  if (!terms) return false;
  // Checked before any member changes, so a bad file leaves the previous language in use.
  if (!terms->_terms.is_object()) {
    _assets.Report({_assets.FileName("Localization/" + code), "/fields/_terms",
                    "expected an object of term: translation"});
    return false;
  }
  // Both members are set before the event, so a listener that calls Translate or CurrentLanguage
  // already gets the new language.
  _terms = terms;
  _current = code;
  LanguageChangedEvent.Invoke();
  return true;
}

std::string Localization::LanguageOfLocale(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  const size_t split = locale.find_first_of("_-");
  const std::string_view language = locale.substr(0, split);
  // This length test is what turns away "C" and "POSIX".
  if (language.size() < 2 || language.size() > 3) return {};
  std::string tag;
  for (char c : language) {
    if (!IsLower(Lower(c))) return {};
    tag += Lower(c);
  }
  if (split == std::string_view::npos) return tag;
  // A region of two letters or three digits ("BR", "419"); a script or variant is left out.
  std::string_view region = locale.substr(split + 1);
  region = region.substr(0, region.find_first_of("_-"));
  // Length decides which kind is possible and the loop can only rule it out. Only the part right
  // after the language is read: "zh-Hant-TW" gives "zh", because "Hant" is neither kind.
  bool letters = region.size() == 2, digits = region.size() == 3;
  for (char c : region) {
    letters = letters && IsLower(Lower(c));
    digits = digits && c >= '0' && c <= '9';
  }
  if (!letters && !digits) return tag;
  tag += '-';
  for (char c : region) tag += Upper(c);
  return tag;
}

std::string Localization::ShippedLanguage(std::string_view locale) const {
  const std::string tag = LanguageOfLocale(locale);
  if (tag.empty()) return {};
  const std::string language = tag.substr(0, tag.find('-'));
  const std::vector<std::string> shipped = Languages();
  // For "de_AT" this tries "de-AT", then "de".
  for (const std::string& wanted : {tag, language}) {
    if (std::find(shipped.begin(), shipped.end(), wanted) != shipped.end()) return wanted;
  }
  for (const std::string& code : shipped) {
    // With position 0 rfind is a prefix test. The hyphen keeps "fi" from matching "fil-PH".
    if (code.rfind(language + "-", 0) == 0) return code;
  }
  return {};
}

std::vector<std::string> Localization::SystemLanguages() {
  std::vector<std::string> out;
#ifdef __EMSCRIPTEN__
  char* list = bl_browser_languages();
  std::string_view rest = list ? list : "";
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    // Empty entries are skipped: "de,,en" gives "de" and "en".
    if (comma != 0) out.emplace_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // The script allocated the list with _malloc, so it is freed here, after the entries were copied
  // out of it.
  std::free(list);
#else
  // Only the first variable that is set and not empty counts: with LC_ALL at "C", LANG is not read
  // even if it names a shipped language.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      out.emplace_back(value);
      break;
    }
  }
#endif
  return out;
}

bool Localization::ChooseLanguage(const std::string& requested, std::string& error) {
  // A system language is only a default, so _chosen stays false; when none is shipped, the current
  // language stays and the call still succeeds.
  if (requested.empty()) {
    for (const std::string& wanted : SystemLanguages()) {
      if (const std::string code = ShippedLanguage(wanted); !code.empty()) {
        SetLanguage(code);
        break;
      }
    }
    return true;
  }
  if (const std::string code = ShippedLanguage(requested); !code.empty() && SetLanguage(code)) {
    _chosen = true;
    return true;
  }
  std::string shipped;
  for (const auto& code : Languages()) shipped += (shipped.empty() ? "" : ", ") + code;
  error = "no language '" + requested + "' in " + (_assets.Root() / "Localization").string() +
          " (shipped: " + shipped + ")";
  return false;
}

namespace {

double AsNumber(const FormatArg& a, bool& ok) {
  ok = true;
  if (auto* i = std::get_if<int64_t>(&a)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&a)) return *d;
  ok = false;
  return 0;
}

// Formats a number by a pattern: "00", "0.00", "F2", "D3", or empty.
bool FormatNumber(const FormatArg& arg, std::string_view pattern, std::string& out) {
  if (pattern.empty()) {
    if (auto* s = std::get_if<std::string>(&arg)) {
      out += *s;
    } else if (auto* i = std::get_if<int64_t>(&arg)) {
      out += std::to_string(*i);
    } else {
      char buf[64];
      // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3, and 2.0 as 2.
      std::snprintf(buf, sizeof buf, "%.15g", std::get<double>(arg));
      out += buf;
    }
    return true;
  }
  bool ok;
  double v = AsNumber(arg, ok);
  if (!ok) {
    out += std::get<std::string>(arg);  // a text ignores number formats
    return true;
  }
  int intDigits = 1, decimals = 0;
  char first = pattern[0];
  if (first == 'F' || first == 'f' || first == 'D' || first == 'd' || first == 'N' ||
      first == 'n') {
    // A bare "D" means one digit and a bare "F" or "N" two decimals; digits that follow replace
    // this default.
    int n = pattern.size() > 1 ? 0 : (first == 'D' || first == 'd' ? 1 : 2);
    for (size_t i = 1; i < pattern.size(); ++i) {
      if (pattern[i] < '0' || pattern[i] > '9') return false;
      n = n * 10 + (pattern[i] - '0');
      // Tested after each digit, so a long run of digits cannot overflow n.
      if (n > 30) return false;
    }
    if (first == 'D' || first == 'd') {
      // "D" takes whole numbers only; a double makes the whole format fail.
      if (!std::holds_alternative<int64_t>(arg)) return false;
      intDigits = n;
    } else {
      decimals = n;
    }
  } else {
    size_t dot = pattern.find('.');
    std::string_view ip = pattern.substr(0, dot);
    std::string_view fp =
        dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
    for (char c : ip) {
      if (c != '0' && c != '#') return false;
    }
    for (char c : fp) {
      if (c != '0' && c != '#') return false;
    }
    intDigits = 0;
    for (char c : ip) intDigits += c == '0';
    decimals = static_cast<int>(fp.size());
    if (intDigits > 30 || decimals > 30) return false;
  }
  // Round half away from zero, as the game's texts expect.
  double scale = std::pow(10.0, decimals);
  // printf alone would turn 2.5 into "2" at no decimals, where std::round gives 3. The sign is
  // left out here and added after the padding.
  double rounded = std::round(std::abs(v) * scale) / scale;
  char buf[128];
  // The width covers the point and the decimals too: "00.00" gives 2 + 3 = 5, so 3.5 becomes
  // "03.50".
  std::snprintf(buf, sizeof buf, "%0*.*f", intDigits + (decimals > 0 ? decimals + 1 : 0), decimals,
                rounded);
  // Tests the rounded value, so -0.004 under "0.00" gives "0.00" and not "-0.00". The sign is
  // outside the width: -5 under "00" gives "-05".
  if (v < 0 && rounded != 0) out += '-';
  std::string s = buf;
  // Without a '0' before the point the leading zero goes: "#.00" turns 0.5 into ".50". A lone "0"
  // stays.
  if (intDigits == 0 && s.rfind("0", 0) == 0 && s.size() > 1 && s[1] == '.') s.erase(0, 1);
  out += s;
  return true;
}

// All or nothing: on any fault the untouched format is returned and the partly built text dropped.
std::string FormatImpl(std::string_view format, const FormatArg* args, size_t count) {
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      return std::string(format);
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    size_t close = format.find('}', i);
    if (close == std::string_view::npos) return std::string(format);
    std::string_view item = format.substr(i + 1, close - i - 1);
    size_t colon = item.find(':');
    std::string_view index = item.substr(0, colon);
    std::string_view pattern =
        colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
    // Three digits at most, so n cannot overflow below.
    if (index.empty() || index.size() > 3) return std::string(format);
    size_t n = 0;
    for (char d : index) {
      if (d < '0' || d > '9') return std::string(format);
      n = n * 10 + static_cast<size_t>(d - '0');
    }
    // Also keeps args from being read when there are none.
    if (n >= count) return std::string(format);
    if (!FormatNumber(args[n], pattern, out)) return std::string(format);
    i = close;
  }
  return out;
}

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  return FormatImpl(format, args.begin(), args.size());
}

std::string Format(std::string_view format, const std::vector<FormatArg>& args) {
  return FormatImpl(format, args.data(), args.size());
}

}  // namespace engine
