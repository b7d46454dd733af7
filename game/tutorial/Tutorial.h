#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/common/SceneSingleton.h"
#include "game/tutorial/TutorialStage.h"

namespace game {

class Level;

// The lesson of a tutorial level: an ordered list of overlay stages shown one at a time.
// The level hands over to it on its first frame; past the last stage the level becomes an
// ordinary one.
class Tutorial final : public engine::Component, public SceneSingleton<Tutorial> {
  ENGINE_COMPONENT(Tutorial)
 public:
  void InitTutorial();
  void ChangeStage();
  void ProgressStage();
  void ClearTutorial();
  int StageIndex() const { return _stageIndex; }
  const std::vector<engine::Ref<TutorialStage>>& Stages() const { return _tutorialStages; }

  void Visit(engine::Fields& f) override {
    f("_tutorialStages", _tutorialStages);
    f("_tutorialProgress", _tutorialProgress);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnTutorialLevelStarted(Level* level);
  void HideStages();

  int _stageIndex = 0;
  std::vector<engine::Ref<TutorialStage>> _tutorialStages;
  int _tutorialProgress = 0;
  bool _begun = false;
};

}  // namespace game
