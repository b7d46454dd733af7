#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BoosterType.h"
#include "game/tutorial/TutorialCustomTapZoneClickHandler.h"

namespace game {

// One overlay of a tutorial: dims the screen except a cut-out, points a hand at a UI
// element or a world object, shows a hint, and may hold the board's input back or open it
// after a delay. A booster stage also unlocks that booster's button and grants one free
// use. It is visible only while it is the tutorial's current stage.
class TutorialStage final : public engine::Component {
  ENGINE_COMPONENT(TutorialStage)
 public:
  void TriggerStageActivation(std::function<void()> progressAction);
  void ActivateStage();
  void AddExtraBoosterUseForTutorial();
  void EnableControls();
  // Done: advances the tutorial once, however often it is called.
  void ProgressStage();
  void UpdateVisible(bool visible);

  // Shown as the tutorial's current stage.
  bool Shown() const { return _active; }
  bool Booster() const { return _booster; }
  game::BoosterType BoosterType() const { return _boosterType; }
  bool BlockControls() const { return _blockControls; }
  engine::Object* SnapHandTarget() const { return _snapHandTarget.Get(); }
  engine::RectTransform* StageHand() const { return _stageHand.Get(); }
  engine::RectTransform* CutOutMask() const { return _cutOutMask.Get(); }

  void Visit(engine::Fields& f) override;

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void PlaceOnTarget();
  // Centres the hint, with its button, in the tallest band of the screen's rows that
  // neither the board nor the control the hand points at reaches, whatever the screen.
  void KeepHintClear();
  // Grows the hint's panel to hold its text as wrapped, however long the language's
  // words (never smaller than authored).
  void FitHintToText();
  float _authoredHintHeight = -1;

  engine::Ref<engine::RectTransform> _stageHand;
  engine::Ref<engine::RectTransform> _cutOutMask;
  engine::Ref<engine::RectTransform> _cutoutParent;
  engine::Ref<engine::RectTransform> _hintParent;
  bool _disableCutoutMask = false;
  bool _disableHand = false;
  bool _disableHintText = false;
  engine::Ref<engine::Object> _snapHandTarget;
  float _stageDelay = 0;
  bool _blockControls = false;
  bool _unlockControlsWithDelay = false;
  float _enableControlsDelay = 0;
  bool _booster = false;
  game::BoosterType _boosterType = game::BoosterType::None;
  bool _customTapZoneEnabled = false;
  int _tapZoneTargetIndex = 0;
  engine::Ref<TutorialCustomTapZoneClickHandler> _customTapZone;

  std::function<void()> _progressAction;
  engine::Ref<engine::Component> _boosterBar;
  engine::Event<>::Token _boosterTokens[2] = {0, 0};
  bool _active = false;
};

}  // namespace game
