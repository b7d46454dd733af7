#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/tween/Ease.h"
#include "game/common/SceneSingleton.h"

namespace game {

// What the upgrade buys, on the main menu's road: one group of props for each step, shown
// once that step is bought, so every purchase adds something the player can see. The props
// keep to the road's marker, so they stay in the menu's view wherever the player is.
class UpgradeScenery final : public engine::Component, public SceneSingleton<UpgradeScenery> {
  ENGINE_COMPONENT(UpgradeScenery)
 public:
  // Shows the groups of the first `step` steps and hides the rest; a step outside 0 to
  // StepCount() shows the nearest one. With `popIn`, groups that were hidden grow in.
  void ShowStep(int step, bool popIn = false);
  int StepCount() const { return static_cast<int>(_steps.size()); }
  int ShownStep() const { return _shownStep; }

  void Visit(engine::Fields& f) override;
  void CheckContent(const ContentReport& report) const override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void PopIn(engine::Object& group);

  std::vector<engine::Ref<engine::Object>> _steps;
  // The road's markers; the props stand around whichever of them is shown.
  std::vector<engine::Ref<engine::Object>> _followers;
  float _popInDuration = 0.45f;
  engine::Ease _popInEase = engine::Ease::OutBack;
  int _shownStep = 0;
};

}  // namespace game
