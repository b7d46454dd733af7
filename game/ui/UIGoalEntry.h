#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/data/LevelGoal.h"

namespace game {

// One slot of the goals panel: the goal's icon, its amount and a completed mark.
class UIGoalEntry final : public engine::Component {
  ENGINE_COMPONENT(UIGoalEntry)
 public:
  // Shows the goal in the slot: the icon of its type, its amount, the mark not yet shown.
  void Setup(const LevelGoal& goal);

  void Visit(engine::Fields& f) override;

 private:
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::CanvasGroup> _completeCg;
  engine::Ref<engine::TextLabel> _text;
  std::string _textFormat;
};

}  // namespace game
