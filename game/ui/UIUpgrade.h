#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIElement.h"

namespace game {

// The upgrade panel: the current step of a price list and the control that buys the next
// one with coins.
class UIUpgrade final : public UIElement {
  ENGINE_COMPONENT(UIUpgrade)
 public:
  void Show() override;
  void UpdateVisual();
  int CalculateUpgradePrice() const;
  // The saved step, 0 to MaxUpgrade().
  int SavedStep() const;
  // Bound to the upgrade control.
  void Upgrade();

  int MaxUpgrade() const { return _maxUpgrade; }

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<int> _listPrices;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::TextLabel> _textCurUpgrade;
  engine::Ref<engine::TextLabel> _textPrice;
  engine::Ref<engine::Object> _objCanUpgrade;
  engine::Ref<engine::Object> _btnGray;
  engine::Ref<engine::Object> _objMax;
  int _maxUpgrade = 0;
  engine::Ref<GameManager> _gameManager;
};

}  // namespace game
