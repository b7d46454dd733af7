/*
 * Subscribes to the bottles found under the level in Awake and finishes the stage when one is
 * taken while it shows. References to the bottles are kept so that OnDestroy unhooks just those
 * that still exist.
 */
#include "game/tutorial/TutorialBottleTakenTrigger.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TutorialBottleTakenTrigger)

void TutorialBottleTakenTrigger::Awake() {
  if (!_level) return;
  for (Bottle* bottle : _level->GetComponentsInChildren<Bottle>(true)) {
    bottle->BottleTakenEvent.Subscribe(this, &TutorialBottleTakenTrigger::OnBottleTaken);
    _bottles.emplace_back(bottle);
  }
}

void TutorialBottleTakenTrigger::OnDestroy() {
  for (auto& bottle : _bottles) {
    if (bottle)
      bottle->BottleTakenEvent.Unsubscribe(this, &TutorialBottleTakenTrigger::OnBottleTaken);
  }
  _bottles.clear();
}

void TutorialBottleTakenTrigger::OnBottleTaken(Bottle*) {
  if (_stage && _stage->Shown()) _stage->ProgressStage();
}

}  // namespace game
