#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/data/Template.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/common/SceneSingleton.h"
#include "game/data/SoundProfile.h"
#include "game/flow/UIElement.h"

namespace game {

// The screen of a won level: the completed-levels count, then the continue control with
// the reward on it; a tap on it sprays the reward as coins that scatter around the coin
// icon and fly into the coin counter one by one, after which the screen hides and the game
// moves on.
class UIWinScreen final : public UIElement, public SceneSingleton<UIWinScreen> {
  ENGINE_COMPONENT(UIWinScreen)
 public:
  // One coin of a flight and the point it scatters to before flying to the counter.
  struct FlyCoin {
    engine::Ref<engine::Object> Coin;
    glm::vec3 CustomInitPosition{0.0f};
    FlyCoin(engine::Object* coin, glm::vec3 customInitPosition)
        : Coin(coin), CustomInitPosition(customInitPosition) {}
  };

  void Show() override;
  // Hidden by the state machine in the middle of a flight (the game moved on some other
  // way): the flight is dropped and the control armed again, or the next win could not
  // be continued.
  void Hide() override;
  void UpdateText();
  void ShowContinueButton();
  void OnBtnClick();
  engine::Sequence SpawnCoins(float delay);
  // The event at the end of the screen's hide animation.
  void OnEndHideAnim();

  engine::Button* ContinueButton() const { return _btnCollect.Get(); }
  const std::vector<FlyCoin>& Coins() const { return _listCoins; }
  bool ButtonClicked() const { return _buttonClicked; }

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Animator* ButtonAnimator() const;
  void DestroyCoins();
  void StopFlight();

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Button> _btnCollect;
  engine::Ref<engine::TextLabel> _btnCollectText;
  engine::Ref<engine::RectTransform> _coinsIcon;
  std::string _levelsCounterFormat;
  engine::Ref<engine::TextLabel> _levelsCounterText;
  engine::Ref<engine::Object> _canvas;
  engine::AssetRef<engine::Template> _coinTemplate;
  engine::Ref<engine::Object> _coinNeedPos;
  engine::AssetRef<SoundProfile> _incrementCoinsCounterSoundProfile;

  std::vector<FlyCoin> _listCoins;
  bool _buttonClicked = false;
  engine::Sequence _coinsToCounterSequence;
};

}  // namespace game
