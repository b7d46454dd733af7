/*
 * UpdateTimeLeft turns the running seconds into clock text and passes each new whole second to
 * UpdateTimeLeftColor, which flashes the label when the chosen colour differs from the normal one.
 * Initialize resets the look and may flash, but leaves the text to the next UpdateTimeLeft.
 * Unlimited mode swaps the text for an icon, and visibility changes only the content's alpha.
 */
#include "game/ui/UITimer.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "game/data/SettingsFacade.h"
#include "game/ui/BoostedTime.h"
#include "game/ui/CounterColors.h"
#include "game/ui/CounterEffects.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UITimer)

namespace {
constexpr float kFlashSeconds = 0.2f;

bool SameColor(const engine::Color& a, const engine::Color& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  // This is a squared distance, so colours less than 0.00001 apart count as the same.
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
}  // namespace

void UITimer::Visit(engine::Fields& f) {
  TweenAnimatedUIElement::Visit(f);
  f("_contentHolderCG", _contentHolderCG);
  f("_titleTextCg", _titleTextCg);
  f("_unlimitedMovesIcon", _unlimitedMovesIcon);
  f("_defeatAnimator", _defeatAnimator);
  f("_secondsLeftToColor", _secondsLeftToColor);
  f("_timeLeftHolder", _timeLeftHolder);
  f("_boostedTime", _boostedTime);
}

void UITimer::Show() {
  // Hiding the content before the show animation keeps it from appearing on a level that does not
  // set this clock up.
  UpdateVisibility(false);
  TweenAnimatedUIElement::Show();
}

void UITimer::Initialize(int initSeconds) {
  if (_defeatAnimator) _defeatAnimator->SetEnabled(false);
  if (_unlimitedMovesIcon) {
    _unlimitedMovesIcon->SetEnabled(false);
    engine::Color c = _unlimitedMovesIcon->GetColor();
    c.a = 1;
    _unlimitedMovesIcon->SetColor(c);
  }
  if (_timeLeftHolder) {
    _timeLeftHolder->GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (_timeLeftHolder->CanvasGroup()) _timeLeftHolder->CanvasGroup()->SetAlpha(1);
  }
  GetTransform().SetLocalScale(glm::vec3(1.0f));
  UpdateTimeLeftColor(initSeconds);
  if (_titleTextCg) _titleTextCg->SetAlpha(1);
}

void UITimer::UpdateTimeLeft(float totalSecondsLeft) {
  // The fraction is cut off, so 59.9 and 59.1 both give 59 and the second call returns early. The
  // stored value starts at INT_MAX, which lets the first ordinary time through.
  const int s = static_cast<int>(totalSecondsLeft);
  if (s == _wasSecondsLeft) return;
  _wasSecondsLeft = s;
  // 125 seconds gives 125 / 60 = 2 and 125 % 60 = 5, shown as 02:05.
  if (_timeLeftHolder) _timeLeftHolder->SetValue(engine::Format("{0:00}:{1:00}", {s / 60, s % 60}));
  UpdateTimeLeftColor(s);
}

void UITimer::UpdateTimeLeftColor(int secondsLeft) {
  const auto chosen = CounterColors::Choose(_secondsLeftToColor, &SecondsLeftToColor::SecondsLeft,
                                            secondsLeft, _unlimitedTimeActive);
  const auto normal = CounterColors::Last(_secondsLeftToColor, &SecondsLeftToColor::SecondsLeft);
  // Nothing flashes when no colour applies or the chosen one is already the normal one.
  if (!chosen || !normal || SameColor(*chosen, *normal)) return;
  engine::TextLabel* label = _timeLeftHolder ? _timeLeftHolder->Text() : nullptr;
  if (!label) return;
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  // The steps run one after another: 0.2 s to the chosen colour, 0.2 s held, 0.2 s back to normal.
  // The 0.6 s total ends before the next whole second can start another flash in ordinary play.
  tweens.CreateSequence()
      .Append(tweens.Tint(*label, *chosen, kFlashSeconds))
      .AppendInterval(kFlashSeconds)
      .Append(tweens.Tint(*label, *normal, kFlashSeconds))
      .SetTarget(&label->GetObject());
}

void UITimer::UpdateVisibility(bool visible) {
  if (_contentHolderCG) _contentHolderCG->SetAlpha(visible ? 1.0f : 0.0f);
}

void UITimer::UpdateUnlimitedMoves(bool unlimitedMoves) {
  // Stored for UpdateTimeLeftColor, which hands it to the colour choice on later seconds.
  _unlimitedTimeActive = unlimitedMoves;
  if (_timeLeftHolder && _timeLeftHolder->Text())
    _timeLeftHolder->Text()->SetEnabled(!unlimitedMoves);
  if (_unlimitedMovesIcon) _unlimitedMovesIcon->SetEnabled(unlimitedMoves);
}

void UITimer::BoostTime(int time, std::function<void()> onComplete) {
  CounterEffects::PlayPopUp<BoostedTime>(
      *this, _boostedTime, time,
      SettingsFacade::Instance().JuiceSettings().Misc().TimerBoostedBounce, std::move(onComplete));
}

void UITimer::BounceOnNoTime() {
  if (!_timeLeftHolder) return;
  CounterEffects::Punch(
      _timeLeftHolder->GetTransform(),
      SettingsFacade::Instance().JuiceSettings().LoseScreen().LoseConditionCounterBounce);
}

}  // namespace game
