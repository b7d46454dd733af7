/*
 * Declares the asset holding one language's display name and its terms, kept as raw JSON whose
 * shape Localization::SetLanguage checks before using it.
 */
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/Asset.h"
#include "engine/data/Fields.h"

namespace engine {

// One language's terms: content/Localization/<code>.json.
class LanguageTerms final : public Asset {
  ENGINE_ASSET(LanguageTerms)
 public:
  std::string _displayName;
  nlohmann::json _terms = nlohmann::json::object();  // term → translation
  void Visit(Fields& f) override {
    f("_displayName", _displayName);
    f("_terms", _terms);
  }
};

}  // namespace engine
