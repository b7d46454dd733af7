#include "game/tutorial/TutorialStage.h"

#include "engine/core/Transform.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/board/Player.h"
#include "game/boosters/UIGameBoosters.h"
#include "game/common/ActionExtensions.h"
#include "game/data/SettingsFacade.h"
#include "game/presentation/CameraController.h"
#include "game/services/BoosterUses.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TutorialStage)
ENGINE_REGISTER_OPERATION(TutorialStage, ProgressStage)

void TutorialStage::Visit(engine::Fields& f) {
  f("_stageHand", _stageHand);
  f("_cutOutMask", _cutOutMask);
  f("_cutoutParent", _cutoutParent);
  f("_hintParent", _hintParent);
  f("_disableCutoutMask", _disableCutoutMask);
  f("_disableHand", _disableHand);
  f("_disableHintText", _disableHintText);
  f("_snapHandTarget", _snapHandTarget);
  f("_stageDelay", _stageDelay);
  f("_blockControls", _blockControls);
  f("_unlockControlsWithDelay", _unlockControlsWithDelay);
  f("_enableControlsDelay", _enableControlsDelay);
  f("_booster", _booster);
  f("_boosterType", _boosterType);
  f("_customTapZoneEnabled", _customTapZoneEnabled);
  f("_tapZoneTargetIndex", _tapZoneTargetIndex);
  f("_customTapZone", _customTapZone);
}

void TutorialStage::TriggerStageActivation(std::function<void()> progressAction) {
  _progressAction = std::move(progressAction);
  if (_booster) {
    if (UIGameBoosters* bar = UIGameBoosters::Instance()) {
      if (!_boosterBar) {
        // Through a weak reference: a stage that never showed gets no OnDestroy to unhook.
        _boosterBar = bar;
        engine::Ref<TutorialStage> self = this;
        const auto progress = [self] {
          if (self) self->ProgressStage();
        };
        _boosterTokens[0] = bar->BoosterUsedEvent.Subscribe(progress);
        _boosterTokens[1] = bar->BoosterSelectedEvent.Subscribe(progress);
      }
      UIBoosterButton* button = nullptr;
      for (const auto& b : bar->Buttons()) {
        if (b && b->BoosterType() == _boosterType && !button) button = b.Get();
      }
      if (button) _snapHandTarget = &button->GetObject();
      AddExtraBoosterUseForTutorial();
      if (button) {
        // In a tutorial level the bar leaves its buttons as authored, without their
        // booster's record, so the count would have nothing to show.
        const auto& records = SettingsFacade::Instance().BoostersCollection().BoostersData();
        const size_t entry = static_cast<size_t>(_boosterType) - 1;
        if (!button->Data() && entry < records.size()) button->UpdateBooster(records[entry]);
        button->UpdateBoosterUses();
        button->SetLocked(false, 0);
      }
    } else {
      AddExtraBoosterUseForTutorial();
    }
  }
  if (_stageDelay > 0) {
    CallAfter([this] { ActivateStage(); }, _stageDelay);
  } else {
    ActivateStage();
  }
}

void TutorialStage::AddExtraBoosterUseForTutorial() {
  if (_boosterType == game::BoosterType::None) return;
  const size_t entry = static_cast<size_t>(_boosterType) - 1;
  const auto& data = SettingsFacade::Instance().BoostersCollection().BoostersData();
  if (entry >= data.size() || !data[entry]) return;
  // Only a player who has not stocked up gets the free use.
  PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  if (!prefs) return;
  const int uses = BoosterUses::Get(*prefs, _boosterType);
  if (uses <= data[entry]->InitAmount()) BoosterUses::Grant(*prefs, _boosterType, 1);
}

void TutorialStage::ActivateStage() {
  if (_customTapZoneEnabled && _customTapZone) {
    _customTapZone->GetObject().SetActive(true);
    _customTapZone->Initialize(_tapZoneTargetIndex);
    _customTapZone->Snap();
  }
  UpdateVisible(true);
  if (_cutoutParent) _cutoutParent->GetObject().SetActive(!_disableCutoutMask);
  if (_stageHand) _stageHand->GetObject().SetActive(!_disableHand);
  if (_hintParent) _hintParent->GetObject().SetActive(!_disableHintText);
  if (_blockControls && Player::Instance()) Player::Instance()->UpdateControlsBlockByTutorial(true);
  if (_unlockControlsWithDelay) {
    CallAfter([this] { EnableControls(); }, _enableControlsDelay);
  } else {
    EnableControls();
  }
  PlaceOnTarget();
}

void TutorialStage::PlaceOnTarget() {
  if (!_snapHandTarget) return;
  if (engine::RectTransform::Of(*_snapHandTarget)) {
    const glm::vec3 at = _snapHandTarget->GetTransform().Position();
    if (_cutOutMask) _cutOutMask->GetTransform().SetPosition(at);
    if (_stageHand) _stageHand->GetTransform().SetPosition(at);
    return;
  }
  // A world object: the hand goes where the game camera shows it; the cut-out stays.
  engine::Camera* camera = CameraController::Instance() ? CameraController::Instance()->Camera()
                                                        : engine::Camera::Main(GetWorld());
  if (!camera || !_stageHand) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(_snapHandTarget->GetTransform().Position());
  _stageHand->GetTransform().SetPosition({screen.x, screen.y, 0.0f});
}

void TutorialStage::LateUpdate() {
  // The camera may still be settling on the level when the stage shows; a hand on a world
  // object keeps to it.
  if (_active && _snapHandTarget && !engine::RectTransform::Of(*_snapHandTarget)) PlaceOnTarget();
}

void TutorialStage::EnableControls() {
  if (Player::Instance()) Player::Instance()->UnlockInputs();
}

void TutorialStage::ProgressStage() {
  if (_blockControls && !_unlockControlsWithDelay && Player::Instance()) {
    Player::Instance()->UpdateControlsBlockByTutorial(false);
  }
  auto action = std::move(_progressAction);
  _progressAction = nullptr;
  ActionExtensions::SafeInvoke(action);
}

void TutorialStage::UpdateVisible(bool visible) {
  _active = visible;
  GetObject().SetActive(visible);
}

void TutorialStage::OnDestroy() {
  if (auto* bar = dynamic_cast<UIGameBoosters*>(_boosterBar.Get())) {
    bar->BoosterUsedEvent.Unsubscribe(_boosterTokens[0]);
    bar->BoosterSelectedEvent.Unsubscribe(_boosterTokens[1]);
  }
}

}  // namespace game
