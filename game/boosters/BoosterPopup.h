#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/data/BoosterData.h"

namespace game {

// The hint shown while a booster is selected: its icon, title and what to do. While it is
// open the panels of the current state step aside.
class BoosterPopup final : public engine::Component {
  ENGINE_COMPONENT(BoosterPopup)
 public:
  static constexpr float kFadeDuration = 0.2f;

  const BoosterData* Data() const { return _data.Get(); }

  void Initialize(const engine::AssetRef<BoosterData>& data);
  void UpdateTexts();
  void Show();
  void Hide();
  void HideInstantly();

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void FadeTo(float alpha);

  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::TextLabel> _titleText;
  engine::Ref<engine::TextLabel> _hintText;
  engine::Ref<engine::CanvasGroup> _cg;
  engine::AssetRef<BoosterData> _data;
};

}  // namespace game
