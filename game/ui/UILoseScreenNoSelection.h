#pragma once
#include <string>

#include "game/ui/UILoseScreenBase.h"

namespace game {

// The lose screen of a used-up limit: it names the level's limit and starts the level
// again by itself after a while, offering no choice.
class UILoseScreenNoSelection final : public UILoseScreenBase {
  ENGINE_COMPONENT(UILoseScreenNoSelection)
 public:
  void Show() override;
  void OnBtnClick() override;

  void Visit(engine::Fields& f) override;

 private:
  // Shown as they stand, untranslated.
  std::string _noMovesText = "NO MOVES LEFT";
  std::string _noTimeText = "NO TIME LEFT";
};

}  // namespace game
