#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "game/ui/UILoseScreenBase.h"

namespace game {

// The lose screen of a full tray: it says so and offers a retry control shortly after it
// opens; the tap closes it and the level starts again.
class UILoseScreen final : public UILoseScreenBase {
  ENGINE_COMPONENT(UILoseScreen)
 public:
  static constexpr float kRetryDelay = 0.45f;

  void Show() override;
  void UpdateText();
  void OnBtnClick() override;
  engine::Routine Co_ShowRetryBtn();

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string _noSpaceLeftText = "NO SPACE LEFT";
};

}  // namespace game
