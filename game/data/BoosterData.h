#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "engine/render/Sprite.h"

namespace engine {
class Localization;
}

namespace game {

// One booster's definition: when it unlocks, what a use costs, how many uses a fresh
// install starts with, and the texts of its hint.
class BoosterData final : public engine::Asset {
  ENGINE_ASSET(BoosterData)
 public:
  int UnlockLevelIndex() const { return _unlockLevelIndex; }
  const engine::AssetRef<engine::Sprite>& Icon() const { return _icon; }
  int PurchasePrice() const { return _purchasePrice; }
  int InitAmount() const { return _initAmount; }
  bool RequiresClickedObject() const { return _requiresClickedObject; }
  bool RequiresPopup() const { return _requiresPopup; }
  glm::vec2 IconSize() const { return _iconSize; }
  // Translations of the terms; empty when the term is empty.
  std::string Title(const engine::Localization& l10n) const;
  std::string HintText(const engine::Localization& l10n) const;
  std::string AlertText(const engine::Localization& l10n) const;

  void Visit(engine::Fields& f) override;
  void CheckContent(const ContentReport& report) const override;

 private:
  int _unlockLevelIndex = 0;
  engine::AssetRef<engine::Sprite> _icon;
  int _purchasePrice = 0;
  int _initAmount = 0;
  bool _requiresClickedObject = false;
  bool _requiresPopup = false;
  std::string _title;
  std::string _hintText;
  std::string _alertText;
  glm::vec2 _iconSize{0.0f};
};

}  // namespace game
