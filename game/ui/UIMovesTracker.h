#pragma once
#include <functional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BounceConfiguration.h"
#include "game/flow/LimitDisplay.h"
#include "game/ui/MovesLeftTextHolder.h"
#include "game/ui/TweenAnimatedUIElement.h"

namespace game {

// The moves-left counter of a level lost on moves. The moves tracker owns the count and
// drives every change; the counter colours, bounces and pops up the added moves.
class UIMovesTracker final : public TweenAnimatedUIElement, public LimitDisplay {
  ENGINE_COMPONENT(UIMovesTracker)
 public:
  struct MovesLeftToColor {
    int MovesLeft = 0;
    engine::Color Color = engine::Color::Clear();
    void Visit(engine::Fields& f) {
      f("MovesLeft", MovesLeft);
      f("Color", Color);
    }
  };

  void Initialize(int initMoves) override;
  void UpdateMovesLeft(int movesLeft, bool firstUpdate);
  void UpdateMovesLeftColor(int movesLeft);
  void UpdateVisibility(bool visible) override;
  void UpdateUnlimitedMoves(bool unlimitedMoves) override;
  // Plays the added-moves pop-up; `onComplete` runs when its animation ends (at once
  // when no pop-up is authored).
  void BoostMoves(int moves, std::function<void()> onComplete);
  void BounceOnNoMoves();
  void ShowLeft(float left) override { UpdateMovesLeft(static_cast<int>(left), false); }
  void PlayBoost(int amount, std::function<void()> landed) override {
    BoostMoves(amount, std::move(landed));
  }
  void BounceOnLimit() override { BounceOnNoMoves(); }

  bool UnlimitedMovesActive() const { return _unlimitedMovesActive; }
  MovesLeftTextHolder* MovesLeft() const { return _movesLeft.Get(); }

  engine::CanvasGroup* ContentHolder() const { return _contentHolderCG.Get(); }
  // Shown with its content hidden: only a level whose limit it counts sets it up again.
  void Show() override;

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::CanvasGroup> _contentHolderCG;
  engine::Ref<engine::CanvasGroup> _titleTextCg;
  int _movesLeftForBackActivation = 0;
  engine::Ref<TweenAnimatedUIElement> _backForLowMovesLeft;
  engine::Ref<engine::Image> _unlimitedMovesIcon;
  engine::Ref<engine::Animator> _defeatAnimator;
  std::vector<MovesLeftToColor> _movesLeftToColors;
  engine::Ref<MovesLeftTextHolder> _movesLeft;
  engine::Ref<engine::RectTransform> _scalingTransform;
  BounceConfiguration _bounceOnUpdateMoves;
  engine::Ref<engine::RectTransform> _initLocation;
  engine::AssetRef<engine::Template> _boostedMoves;

  bool _unlimitedMovesActive = false;
  glm::vec2 _initMovesLeftPosition{0.0f};
  engine::Ref<MovesLeftTextHolder> _currentMovesLeftHolder;
  engine::Tween _punchTween;
};

}  // namespace game
