/*
 * Initialize puts the counter back to its resting look and writes the first count; after that
 * UpdateMovesLeft writes each new count, punches the scale, picks the colour and shows the
 * low-moves backing. The unlimited flag swaps the number for an icon and holds back the punch.
 * Visibility works through the content's alpha alone, so the object stays active while hidden.
 */
#include "game/ui/UIMovesTracker.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"
#include "game/data/SettingsFacade.h"
#include "game/ui/BoostedMoves.h"
#include "game/ui/CounterColors.h"
#include "game/ui/CounterEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIMovesTracker)

void UIMovesTracker::Visit(engine::Fields& f) {
  TweenAnimatedUIElement::Visit(f);
  f("_contentHolderCG", _contentHolderCG);
  f("_titleTextCg", _titleTextCg);
  f("_movesLeftForBackActivation", _movesLeftForBackActivation);
  f("_backForLowMovesLeft", _backForLowMovesLeft);
  f("_unlimitedMovesIcon", _unlimitedMovesIcon);
  f("_defeatAnimator", _defeatAnimator);
  f("_movesLeftToColors", _movesLeftToColors);
  f("_movesLeft", _movesLeft);
  f("_scalingTransform", _scalingTransform);
  f("_bounceOnUpdateMoves", _bounceOnUpdateMoves);
  f("_initLocation", _initLocation);
  f("_boostedMoves", _boostedMoves);
}

void UIMovesTracker::Awake() {
  _currentMovesLeftHolder = _movesLeft;
}

void UIMovesTracker::Show() {
  // The content is made transparent first, so the show animation does not reveal it.
  UpdateVisibility(false);
  TweenAnimatedUIElement::Show();
}

void UIMovesTracker::Initialize(int initMoves) {
  if (_defeatAnimator) _defeatAnimator->SetEnabled(false);
  _currentMovesLeftHolder = _movesLeft;
  if (_backForLowMovesLeft) _backForLowMovesLeft->InstantHide();
  if (_unlimitedMovesIcon) {
    _unlimitedMovesIcon->SetEnabled(false);
    engine::Color c = _unlimitedMovesIcon->GetColor();
    c.a = 1;
    _unlimitedMovesIcon->SetColor(c);
  }
  if (_movesLeft) {
    if (engine::RectTransform* rect = _movesLeft->RectTransform()) {
      // Zero stands for a position not stored yet: the first call records where the counter rests,
      // and later calls move it back there.
      if (_initMovesLeftPosition == glm::vec2(0.0f)) {
        _initMovesLeftPosition = rect->AnchoredPosition();
      } else {
        rect->SetAnchoredPosition(_initMovesLeftPosition);
      }
    }
    _movesLeft->GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (_movesLeft->CanvasGroup()) _movesLeft->CanvasGroup()->SetAlpha(1);
  }
  GetTransform().SetLocalScale(glm::vec3(1.0f));
  if (_scalingTransform && _initLocation) {
    _scalingTransform->SetAnchoredPosition(_initLocation->AnchoredPosition());
  }
  // Passing true writes the count without a punch. The backing hidden above can come back at once
  // if the starting count is already low.
  UpdateMovesLeft(initMoves, true);
  UpdateMovesLeftColor(initMoves);
  if (_titleTextCg) _titleTextCg->SetAlpha(1);
}

void UIMovesTracker::UpdateMovesLeft(int movesLeft, bool firstUpdate) {
  if (_currentMovesLeftHolder)
    _currentMovesLeftHolder->SetValue(engine::Format("{0}", {movesLeft}));
  // A punch still running is stopped and the scale set back to 1 before the next begins, so quick
  // changes do not build on a half-finished bounce.
  if (_punchTween.IsActive()) _punchTween.Kill(false);
  if (!firstUpdate && !_unlimitedMovesActive && _scalingTransform) {
    _scalingTransform->GetTransform().SetLocalScale(glm::vec3(1.0f));
    _punchTween = CounterEffects::Punch(_scalingTransform->GetTransform(), _bounceOnUpdateMoves);
  }
  UpdateMovesLeftColor(movesLeft);
  // The threshold itself counts as low: with 5 set, the backing shows at 5 moves and below, but
  // not at 6.
  if (_movesLeftForBackActivation >= movesLeft && _backForLowMovesLeft) {
    _backForLowMovesLeft->Show();
  }
}

void UIMovesTracker::UpdateMovesLeftColor(int movesLeft) {
  const auto color = CounterColors::Choose(_movesLeftToColors, &MovesLeftToColor::MovesLeft,
                                           movesLeft, _unlimitedMovesActive);
  // When no colour is chosen, the text keeps the one it has.
  if (color && _movesLeft && _movesLeft->Text()) _movesLeft->Text()->SetColor(*color);
}

void UIMovesTracker::UpdateVisibility(bool visible) {
  if (_contentHolderCG) _contentHolderCG->SetAlpha(visible ? 1.0f : 0.0f);
}

void UIMovesTracker::UpdateUnlimitedMoves(bool unlimitedMoves) {
  // The flag outlasts this call: later updates read it to skip the punch and pass it on when
  // choosing a colour.
  _unlimitedMovesActive = unlimitedMoves;
  if (_movesLeft && _movesLeft->Text()) _movesLeft->Text()->SetEnabled(!unlimitedMoves);
  if (_unlimitedMovesIcon) _unlimitedMovesIcon->SetEnabled(unlimitedMoves);
}

void UIMovesTracker::BoostMoves(int moves, std::function<void()> onComplete) {
  CounterEffects::PlayPopUp<BoostedMoves>(
      *this, _boostedMoves, moves,
      SettingsFacade::Instance().JuiceSettings().Misc().MovesBoostedBounce, std::move(onComplete));
}

void UIMovesTracker::BounceOnNoMoves() {
  if (!_currentMovesLeftHolder) return;
  // Kept in the shared handle, so a later UpdateMovesLeft can stop this bounce too.
  _punchTween = CounterEffects::Punch(
      _currentMovesLeftHolder->GetTransform(),
      SettingsFacade::Instance().JuiceSettings().LoseScreen().LoseConditionCounterBounce);
}

}  // namespace game
