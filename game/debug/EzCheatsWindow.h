#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "game/data/BoosterType.h"
#include "game/debug/CheatHandCursor.h"
#include "game/debug/CheatHandCursorV2.h"
#include "game/debug/EzCheats.h"
#include "game/debug/EzCheatsTab.h"
#include "game/debug/UIFps.h"
#include "game/flow/LevelsContainer.h"

namespace game {

// Fills the debug panel when the game scene starts: the "General" tab (level picker, coin
// and booster grants, switches, test buttons) and the static "Restart" page; and wires the
// on-screen cheat buttons outside the panel that its switches show and hide.
class EzCheatsWindow final : public engine::Component {
  ENGINE_COMPONENT(EzCheatsWindow)
 public:
  void ConfigureStaticTag();
  void ConfigureGeneralTab();
  // The level picker follows the running level on every showing of the tab.
  void RefreshGeneralTab();

  EzCheatsTab* GeneralTab() const { return _generalTab.Get(); }
  engine::Dropdown* LevelSelectionDropdown() const { return _levelSelectionDropdown.Get(); }
  engine::Dropdown* HapticSelectionDropdown() const { return _hapticSelectionDropdown.Get(); }
  const std::vector<std::string>& LevelNames() const { return _levelNames; }

  void Visit(engine::Fields& f) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // One more use of a booster, through the booster bar when the scene has one.
  static void GrantBooster(BoosterType type);

  engine::Ref<EzCheats> _ezCheats;
  engine::Ref<CheatHandCursor> _cheatHandCursor;
  engine::Ref<CheatHandCursorV2> _cheatHandCursorV2;
  engine::Ref<UIFps> _fpsUi;
  engine::Ref<engine::Button> _winButton;
  engine::Ref<engine::Button> _loseButton;
  engine::Ref<engine::Button> _previousLevelButton;
  engine::Ref<engine::Button> _nextLevelButton;
  engine::Ref<engine::Button> _addTimeButton;
  engine::Ref<engine::Button> _addMovesButton;
  engine::Ref<engine::Button> _emulateMoveButton;

  engine::Ref<EzCheatsTab> _generalTab;
  std::vector<std::string> _levelNames;
  engine::Ref<engine::Dropdown> _levelSelectionDropdown;
  engine::Ref<engine::Dropdown> _hapticSelectionDropdown;
  std::vector<LevelsContainer::TemplateRef> _levels;
  // The five press listeners of the on-screen buttons, detached when destroyed.
  std::vector<std::pair<engine::Ref<engine::Button>, engine::Event<>::Token>> _pressListeners;
};

}  // namespace game
