#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace game {

// The "+5" that pops up over the moves counter; its own animation ends with
// OnAnimationComplete, which lands the moves and removes the pop-up.
class BoostedMoves final : public engine::Component {
  ENGINE_COMPONENT(BoostedMoves)
 public:
  void Initialize(int moves, std::function<void()> onComplete);
  void OnAnimationComplete();

  void Visit(engine::Fields& f) override;

 private:
  engine::Ref<engine::TextLabel> _text;
  std::string _textFormat = "+{0}";
  std::function<void()> _onComplete;
};

}  // namespace game
