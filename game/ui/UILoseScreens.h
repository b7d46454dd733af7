#pragma once
#include "engine/core/Ref.h"
#include "game/flow/UIElement.h"
#include "game/ui/UILoseScreen.h"
#include "game/ui/UILoseScreenNoSelection.h"

namespace game {

// The lose state's one entry: it opens the screen that fits how the level was lost. A
// level whose own limit ran out (no moves, no time left) gets the screen that names it and
// restarts by itself; any other loss (the tray full, a test control) gets the screen with
// the retry control.
class UILoseScreens final : public UIElement {
  ENGINE_COMPONENT(UILoseScreens)
 public:
  void Show() override;
  void Hide() override;
  // Whether the live level has used up the limit it is played against.
  static bool LimitRanOut();

  void Visit(engine::Fields& f) override;

 private:
  engine::Ref<UILoseScreen> _noSpaceScreen;
  engine::Ref<UILoseScreenNoSelection> _limitScreen;
};

}  // namespace game
