#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/common/IntRange.h"
#include "game/common/SceneSingleton.h"
#include "game/data/FadeConfiguration.h"

namespace game {

// The boot loading screen: loads the game scene, shows believable progress, hands over to
// the loaded scene's cover and then fades out and removes itself. It survives the load.
class SceneTransitionController final : public engine::Component,
                                        public SceneSingleton<SceneTransitionController> {
  ENGINE_COMPONENT(SceneTransitionController)
 public:
  // The progress the real load may fill is capped here; the rest fills over the authored
  // loading time.
  static constexpr float kLoadCompleteProgress = 0.9f;

  // Called once the loaded scene is covered, before the panel fades out: the game manager
  // points it at its SceneTransitionComplete while it lives, so the boot scene needs no
  // knowledge of the game's.
  static inline std::function<void()> OnGameSceneCovered;

  // Shows the panel and, once it is opaque, loads the scene; later calls do nothing.
  void LoadScene(std::string sceneName);
  // Fades the panel in; onShown runs when it is whole.
  void Show(std::function<void()> onShown = nullptr);
  void Hide();

  // Bar value (0..1) and the text showing it as a percentage with two decimals.
  void SetProgress(float value);
  float Progress() const;

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadingRoutine(std::string sceneName);
  void Fade(const FadeConfiguration& config, std::function<void()> onComplete);
  void ShowPercentage(float percent);
  void OnLanguageChanged();

  engine::Ref<engine::CanvasGroup> _screenCg;
  engine::Ref<engine::Slider> _slider;
  engine::Ref<engine::TextLabel> _progressText;
  std::string _progressFormat = "Loading: {0}%";
  IntRange _actualSceneLoadingPercentage;
  FadeConfiguration _progressAppearConfig;
  FadeConfiguration _progressDisappearConfig;
  float _delayBeforeHideTransitionScreen = 1;
  bool _isLoadingTransition = false;

  float _shownPercent = 0;
  bool _loadStarted = false;
};

}  // namespace game
