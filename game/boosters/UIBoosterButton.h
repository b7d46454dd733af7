#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/data/BoosterData.h"
#include "game/data/BoosterType.h"

namespace game {

// One booster's button on the bar. Its faces: the lock (until the unlock level), and the
// normal face showing the saved uses, or the price with a coin when none is left; the
// normal face dims and hands its taps to the not-enough button while the booster cannot be
// paid for or the level forbids it.
class UIBoosterButton final : public engine::Component {
  ENGINE_COMPONENT(UIBoosterButton)
 public:
  game::BoosterType BoosterType() const { return _boosterType; }
  const BoosterData* Data() const { return _boosterData.Get(); }
  bool LockedFromOutside() const { return _lockedFromOutside; }
  int UsesForLevelLeft() const { return _usesForLevelLeft; }
  bool LimitUsesPerLevel() const { return _limitUsesPerLevel; }
  // The main button can be pressed: unlocked, payable and not forbidden by the level.
  bool Usable() const;
  bool Locked() const;

  void SetUsesForLevel(int amount);
  void OnBoosterUsed();
  void UpdateOutsideLock(bool locked) { _lockedFromOutside = locked; }
  void SetLocked(bool value, int unlockLevelNumber);
  void UpdateLockedText();
  void UpdateBooster(const engine::AssetRef<BoosterData>& data);
  void UpdateBoosterUses();
  void UpdateBooster(int usesLeft);
  void OnNotEnoughButtonClick();

  engine::Button* MainButton() const { return _thisButton.Get(); }
  engine::Button* NotEnoughButton() const { return _notEnoughCurrencyButton.Get(); }
  engine::Button* LockedButton() const { return _lockedButton.Get(); }

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetFaceShown(engine::CanvasGroup* face, bool shown);
  void AttachPressFeedback(engine::Button* button, bool cannotAfford);

  std::vector<engine::Ref<engine::Image>> _images;
  engine::Ref<engine::TextLabel> _usesText;
  // Backgrounds shown and hidden with the uses label and with the price.
  engine::Ref<engine::Object> _usesBadge;
  engine::Ref<engine::Object> _priceBadge;
  engine::Ref<engine::Image> _priceIcon;
  engine::Ref<engine::TextLabel> _priceText;
  engine::Ref<engine::Button> _thisButton;
  engine::Ref<engine::Button> _notEnoughCurrencyButton;
  engine::Ref<engine::Button> _lockedButton;
  game::BoosterType _boosterType = BoosterType::None;
  engine::Ref<engine::CanvasGroup> _enoughCurrencyCg;
  engine::Ref<engine::CanvasGroup> _lockedBlockCg;
  engine::Ref<engine::TextLabel> _lockedLevelRequiredText;
  std::string _lockedTextFormat = "Level {0}";

  engine::AssetRef<BoosterData> _boosterData;
  engine::Color _initPriceTextColor = engine::Color::White();
  engine::Sequence _priceBounceSq;
  std::vector<std::function<void()>> _unsubscribeList;
  bool _limitUsesPerLevel = false;
  int _usesForLevelLeft = 0;
  bool _lockedFromOutside = false;
  int _unlockNumber = 0;
  engine::Event<>::Token _notEnoughToken = 0;
};

}  // namespace game
