#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/board/Bottle.h"
#include "game/tutorial/TutorialStage.h"

namespace game {

// Lesson content for a tap stage: the stage is done once the player has sent a bottle of
// the level to the tray while the stage shows.
class TutorialBottleTakenTrigger final : public engine::Component {
  ENGINE_COMPONENT(TutorialBottleTakenTrigger)
 public:
  void Visit(engine::Fields& f) override {
    f("_stage", _stage);
    f("_level", _level);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnBottleTaken(Bottle* bottle);

  engine::Ref<TutorialStage> _stage;
  engine::Ref<engine::Object> _level;
  std::vector<engine::Ref<Bottle>> _bottles;
};

}  // namespace game
