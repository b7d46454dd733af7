#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/TweenAnimatedUIElement.h"

namespace game {

// The banner over the level: its number for a common level, a caption and colours of
// their own for tutorial, bonus and boss levels.
class UILevelTitle final : public TweenAnimatedUIElement {
  ENGINE_COMPONENT(UILevelTitle)
 public:
  void Show() override;

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Again when the language changes, so a shown banner follows it.
  void UpdateText();
  void Apply(const std::string& text, const engine::Color& textColor,
             const engine::Color& backColor);

  engine::Ref<engine::TextLabel> _titleText;
  engine::Ref<engine::Image> _back;
  std::string _textFormat;
  engine::Color _textColor = engine::Color::White();
  engine::Color _backColor = engine::Color::White();
  engine::Color _bonusTextColor = engine::Color::White();
  engine::Color _bonusBackColor = engine::Color::White();
  std::string _bonusLevelText = "Bonus Level";
  engine::Color _bossTextColor = engine::Color::White();
  engine::Color _bossBackColor = engine::Color::White();
  std::string _bossLevelText = "Boss Level";
  std::string _tutorialLevelText = "TUTORIAL";
};

}  // namespace game
