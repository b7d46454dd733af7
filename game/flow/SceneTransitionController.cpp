/*
 * Carries the player from the boot scene to the game scene behind a panel. LoadScene fades the
 * panel in, then LoadingRoutine fills the bar in two stages: the real load up to a random cap,
 * then a timed tween to 1. LevelTransitionController's screen takes over next, and once it covers
 * the scene this panel fades out and its object is destroyed. Slider and label are optional.
 */
#include "game/flow/SceneTransitionController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenSystem.h"
#include "game/common/ActionExtensions.h"
#include "game/data/SettingsFacade.h"
#include "game/data/StaticPrefs.h"
#include "game/flow/LevelTransitionController.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SceneTransitionController)

void SceneTransitionController::Visit(engine::Fields& f) {
  f("_screenCg", _screenCg);
  f("_slider", _slider);
  f("_progressText", _progressText);
  f("_progressFormat", _progressFormat);
  f("_actualSceneLoadingPercentage", _actualSceneLoadingPercentage);
  f("_progressAppearConfig", _progressAppearConfig);
  f("_progressDisappearConfig", _progressDisappearConfig);
  f("_delayBeforeHideTransitionScreen", _delayBeforeHideTransitionScreen);
  f("_isLoadingTransition", _isLoadingTransition);
}

void SceneTransitionController::Awake() {
  RegisterInstance();
  // LoadingRoutine runs on this object and has to go on after the loaded scene takes over.
  GetWorld().DontDestroyOnLoad(&GetObject());
  GetWorld().L10n().LanguageChangedEvent.Subscribe(this,
                                                   &SceneTransitionController::OnLanguageChanged);
  // Brings the label in line with the slider's starting value before the first SetProgress.
  ShowPercentage(Progress() * 100);
}

void SceneTransitionController::OnDestroy() {
  GetWorld().L10n().LanguageChangedEvent.Unsubscribe(this,
                                                     &SceneTransitionController::OnLanguageChanged);
  UnregisterInstance();
}

void SceneTransitionController::LoadScene(std::string sceneName) {
  // One load per launch; a second would race the first for the bar.
  if (_loadStarted) return;
  _loadStarted = true;
  // The load waits for the panel to be whole: the loaded scene's first frames must not show
  // through a panel still fading in.
  engine::Ref<SceneTransitionController> self(this);
  Show([self, sceneName = std::move(sceneName)] {
    if (self) self->StartRoutine(self->LoadingRoutine(sceneName));
  });
}

// The name is taken by value: a coroutine keeps such parameters in its own frame, so it stays
// valid across suspensions after the calling closure is gone.
engine::Routine SceneTransitionController::LoadingRoutine(std::string sceneName) {
  engine::World& world = GetWorld();
  std::shared_ptr<engine::AsyncOperation> load = world.Scenes().LoadSceneAsync(sceneName);
  // Drawn once per load. A draw of 70 gives a cap of 0.7, so an engine progress of 0.45 counts as
  // half done and shows 0.35.
  const float cap =
      static_cast<float>(_actualSceneLoadingPercentage.Random(world.GetRandom())) / 100.0f;
  while (!load->IsDone()) {
    // The engine holds a load at 0.9 until it activates the scene, so that counts as done.
    const float p = std::clamp(load->Progress() / kLoadCompleteProgress, 0.0f, 1.0f);
    SetProgress(cap * p);
    // A tolerance instead of an exact float comparison. The test follows SetProgress, so the last
    // value is still shown before the timed fill begins.
    if (std::abs(p - 1) < 0.01f) break;
    co_await engine::NextFrame();
  }

  const float fillTime = SettingsFacade::Instance().StartupSettings().LoadingScreenDuration();
  auto& tweens = world.System<engine::TweenSystem>();
  // The getter lets the fill set out from whatever the bar shows, so there is no jump between the
  // two stages.
  tweens.CreateSequence()
      .Append(tweens.Float([this] { return Progress(); }, [this](float v) { SetProgress(v); }, 1.0f,
                           fillTime))
      .SetTarget(this);
  co_await engine::WaitSeconds(fillTime);

  // Plain loops rather than WaitUntil: GCC 12 destroys a capturing lambda's copy twice when
  // it is a temporary of a co_await expression.
  while (!load->IsDone()) co_await engine::NextFrame();
  while (!LevelTransitionController::Instance()) co_await engine::NextFrame();
  // The callback may come after this routine has ended, so it holds a Ref it can test instead of
  // relying on this.
  engine::Ref<SceneTransitionController> self(this);
  LevelTransitionController::Instance()->ShowScreen([self] {
    // The callback is static and is invoked even if this object has gone; only the fade needs
    // self.
    ActionExtensions::SafeInvoke(OnGameSceneCovered);
    if (self) self->Hide();
  });
}

void SceneTransitionController::Show(std::function<void()> onShown) {
  // Blocked from the start of the fade, so taps do not reach what still shows through the
  // half-transparent panel.
  if (_screenCg) _screenCg->SetBlocksRaycasts(true);
  // Without a panel Fade would return and drop onShown, and the load waiting on it would never
  // start.
  if (!_screenCg) {
    if (onShown) onShown();
    return;
  }
  Fade(_progressAppearConfig, std::move(onShown));
}

void SceneTransitionController::Hide() {
  // A fading panel no longer takes the taps meant for the game it uncovers.
  if (_screenCg) _screenCg->SetBlocksRaycasts(false);
  Fade(_progressDisappearConfig, [this] {
    if (_isLoadingTransition) StaticPrefs::SetLoadingComplete(true);
    GetWorld().Destroy(&GetObject());
  });
}

void SceneTransitionController::Fade(const FadeConfiguration& config,
                                     std::function<void()> onComplete) {
  if (!_screenCg) return;
  engine::Tween fade =
      GetWorld()
          .System<engine::TweenSystem>()
          .Opacity(*_screenCg, std::clamp(static_cast<float>(config.TargetAlpha), 0.0f, 1.0f),
                   config.Duration)
          .SetTarget(this);
  // An empty curve leaves the tween's default easing in place.
  if (!config.Curve.Empty()) fade.SetEase(config.Curve);
  if (onComplete) fade.OnComplete(std::move(onComplete));
}

void SceneTransitionController::SetProgress(float value) {
  if (_slider) _slider->SetValue(value);
  ShowPercentage(value * 100);
}

float SceneTransitionController::Progress() const {
  return _slider ? _slider->Value() : _shownPercent / 100;
}

void SceneTransitionController::ShowPercentage(float percent) {
  // Stored before the label is checked, because Progress() falls back on it without a slider and
  // OnLanguageChanged redraws from it.
  _shownPercent = percent;
  if (!_progressText) return;
  char number[32];
  std::snprintf(number, sizeof number, "%.2f", static_cast<double>(percent));
  // A percent of 35 becomes "35.00" and takes the place of {0} in the translated pattern.
  _progressText->SetText(
      engine::Format(GetWorld().L10n().Translate(_progressFormat), {std::string(number)}));
}

void SceneTransitionController::OnLanguageChanged() {
  // The label would otherwise keep the old language until the next progress change.
  ShowPercentage(_shownPercent);
}

}  // namespace game
