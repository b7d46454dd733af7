/*
 * Steps through the lesson's stages in order. The level's start event leads to InitTutorial, which
 * begins at stage 0; each stage gets a callback to ProgressStage, which raises the index and has
 * ChangeStage hide the old stage and trigger the next. Once the index passes the list, the current
 * level is told to end its tutorial.
 */
#include "game/tutorial/Tutorial.h"

#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Tutorial)
ENGINE_REGISTER_OPERATION(Tutorial, ProgressStage)

void Tutorial::Awake() {
  RegisterInstance();
  HideStages();
  Level::TutorialLevelStartedEvent.Subscribe(this, &Tutorial::OnTutorialLevelStarted);
}

void Tutorial::Start() {
  // The level may have started the lesson already this frame.
  if (!_begun) HideStages();
}

void Tutorial::OnDestroy() {
  Level::TutorialLevelStartedEvent.Unsubscribe(this, &Tutorial::OnTutorialLevelStarted);
  UnregisterInstance();
}

void Tutorial::OnTutorialLevelStarted(Level*) {
  // The event is shared by all levels and tutorials, so only the registered instance reacts.
  if (Instance() == this) InitTutorial();
}

void Tutorial::HideStages() {
  for (auto& stage : _tutorialStages) {
    if (stage) stage->UpdateVisible(false);
  }
}

void Tutorial::InitTutorial() {
  _begun = true;
  _stageIndex = 0;
  ChangeStage();
}

void Tutorial::ChangeStage() {
  HideStages();
  if (_stageIndex < static_cast<int>(_tutorialStages.size())) {
    if (TutorialStage* stage = _tutorialStages[static_cast<size_t>(_stageIndex)].Get()) {
      // The stage keeps this callback and may outlive the tutorial, hence the checked reference.
      engine::Ref<Tutorial> self = this;
      stage->TriggerStageActivation([self] {
        if (self) self->ProgressStage();
      });
    }
    return;
  }
  GameManager* manager = GameManager::Instance();
  if (Level* level = manager ? manager->CurLevel() : nullptr) level->EndTutorial();
  ClearTutorial();
}

void Tutorial::ProgressStage() {
  // With 3 stages the index stops at 3, so a late press cannot end the tutorial twice.
  if (_stageIndex >= static_cast<int>(_tutorialStages.size())) return;
  ++_stageIndex;
  ChangeStage();
}

void Tutorial::ClearTutorial() {
  HideStages();
}

}  // namespace game
