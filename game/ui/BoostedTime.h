#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace game {

// The "+30s" that pops up over the timer, translated again if the language changes while
// it is on screen; its own animation ends with OnAnimationComplete.
class BoostedTime final : public engine::Component {
  ENGINE_COMPONENT(BoostedTime)
 public:
  void Initialize(int time, std::function<void()> onComplete);
  void UpdateText();
  void OnAnimationComplete();

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::TextLabel> _text;
  std::string _textFormat = "+{0}s";
  std::function<void()> _onComplete;
  int _time = 0;
};

}  // namespace game
