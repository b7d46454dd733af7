#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/common/SceneSingleton.h"
#include "game/flow/GameManager.h"
#include "game/ui/TweenAnimatedUIElement.h"

namespace game {

// The coin counter. It shows the saved coins when shown, except on the win screen, where
// the flying reward coins count it up one by one.
class UICoins final : public TweenAnimatedUIElement, public SceneSingleton<UICoins> {
  ENGINE_COMPONENT(UICoins)
 public:
  void Show() override;
  void UpdateText();
  void ForceUpdateText(int increment);
  void ForceText(int value);

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::TextLabel> _textCoinsCnt;
  engine::Ref<GameManager> _gameManager;
};

}  // namespace game
