#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/TweenAnimatedUIElement.h"

namespace game {

// The number of the level the player is on, counted from the completed levels.
class UILevelIndicator final : public TweenAnimatedUIElement {
  ENGINE_COMPONENT(UILevelIndicator)
 public:
  void Show() override;
  void UpdateText();

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::TextLabel> _text;
  std::string _textFormat = "Level {0}";
};

}  // namespace game
