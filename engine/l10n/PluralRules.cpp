/*
 * Decides which plural form a count takes and which forms a language has. PluralOf and PluralForms
 * both start from RuleOf, and their switches must agree: a form that PluralOf returns but
 * PluralForms omits would be reported as unknown in a language file.
 */
#include "engine/l10n/PluralRules.h"

namespace engine {

namespace {

// OneFewMany and SlavicEast share their forms but part at 21, which is many in Polish and one in
// Russian.
enum class Rule { OneOther, ZeroOneOther, OneFewMany, SlavicEast, OtherOnly };

// By the language part of a code; a language not listed counts as English does.
Rule RuleOf(std::string_view language) {
  const std::string_view base = language.substr(0, language.find('-'));
  if (base == "fr") return Rule::ZeroOneOther;
  if (base == "pl") return Rule::OneFewMany;
  if (base == "ru" || base == "uk") return Rule::SlavicEast;
  if (base == "ja" || base == "ko" || base == "zh") return Rule::OtherOnly;
  return Rule::OneOther;
}

}  // namespace

// These names are the keys in the language files, so changing one here orphans the texts stored
// under it.
std::string_view PluralFormName(PluralForm form) {
  switch (form) {
    case PluralForm::One:
      return "one";
    case PluralForm::Few:
      return "few";
    case PluralForm::Many:
      return "many";
    case PluralForm::Other:
      break;
  }
  return "other";
}

// The size is negated as unsigned, so even the lowest int64_t has one.
PluralForm PluralOf(std::string_view language, int64_t n) {
  // The last digits decide; a negative count reads as its size.
  const uint64_t size = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  const uint64_t last = size % 10, lastTwo = size % 100;
  // 22 is few, but 12 to 14 are not, nor is 112, whose last two digits are 12.
  const bool fewEnding = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
  switch (RuleOf(language)) {
    case Rule::OneOther:
      return size == 1 ? PluralForm::One : PluralForm::Other;
    case Rule::ZeroOneOther:
      return size <= 1 ? PluralForm::One : PluralForm::Other;
    case Rule::OneFewMany:
      if (size == 1) return PluralForm::One;
      return fewEnding ? PluralForm::Few : PluralForm::Many;
    case Rule::SlavicEast:
      // 1, 21 and 101 are one; 11 and 111 go on to many.
      if (last == 1 && lastTwo != 11) return PluralForm::One;
      return fewEnding ? PluralForm::Few : PluralForm::Many;
    case Rule::OtherOnly:
      break;
  }
  return PluralForm::Other;
}

std::span<const PluralForm> PluralForms(std::string_view language) {
  // Static, because the returned span only points at the array and must outlive the call.
  static constexpr PluralForm kOneOther[] = {PluralForm::One, PluralForm::Other};
  static constexpr PluralForm kOneFewMany[] = {PluralForm::One, PluralForm::Few, PluralForm::Many};
  static constexpr PluralForm kOther[] = {PluralForm::Other};
  switch (RuleOf(language)) {
    case Rule::OneOther:
    case Rule::ZeroOneOther:
      return kOneOther;
    case Rule::OneFewMany:
    case Rule::SlavicEast:
      return kOneFewMany;
    case Rule::OtherOnly:
      break;
  }
  return kOther;
}

}  // namespace engine
