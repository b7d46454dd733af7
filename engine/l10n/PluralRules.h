#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

// The forms a counted text takes in a language. A term whose text depends on a count is an
// object of these forms in a language file: {"one": "...", "few": "...", "many": "..."}.
enum class PluralForm { One, Few, Many, Other };

std::string_view PluralFormName(PluralForm form);

// The form a whole number takes in a language ("pl", "pt-BR"): Polish and Russian tell one,
// few and many apart, French counts 0 and 1 as one, Japanese and Korean have one form only.
PluralForm PluralOf(std::string_view language, int64_t n);

// Every form PluralOf gives for the language, which its counted texts must all have.
std::span<const PluralForm> PluralForms(std::string_view language);

}  // namespace engine
