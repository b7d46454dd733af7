#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/BoostedPopUp.h"

namespace game {

// The "+5" that pops up over the moves counter.
class BoostedMoves final : public BoostedPopUp {
  ENGINE_COMPONENT(BoostedMoves)
 public:
  void Initialize(int moves, std::function<void()> onComplete);

  void Visit(engine::Fields& f) override;

 private:
  engine::Ref<engine::TextLabel> _text;
  std::string _textFormat = "+{0}";
};

}  // namespace game
