#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/BoostedPopUp.h"

namespace game {

// The "+30s" that pops up over the timer, translated again if the language changes while
// it is on screen.
class BoostedTime final : public BoostedPopUp {
  ENGINE_COMPONENT(BoostedTime)
 public:
  void Initialize(int time, std::function<void()> onComplete);
  void UpdateText();

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::TextLabel> _text;
  std::string _textFormat = "+{0}s";
  int _time = 0;
};

}  // namespace game
