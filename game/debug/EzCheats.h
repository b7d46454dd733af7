#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"
#include "engine/ui/Button.h"
#include "game/common/SceneSingleton.h"
#include "game/debug/EzCheatsBuildContext.h"
#include "game/debug/EzCheatsTab.h"
#include "game/debug/EzCheatsTabSelectorButton.h"
#include "game/debug/EzCheatsTemplates.h"

namespace game {

// The debug panel: a window opened and closed by two buttons, with named tabs picked by a
// row of tab buttons and one static area shown whenever the window is open. Its pages are
// built in code (see EzCheatsBuildContext). Its switches live in DebugSwitches, which the
// level rules and the trackers read. Players never meet it: the open button and the key work
// only when the cheats settings or the command line allow the panel.
class EzCheats final : public engine::Component, public SceneSingleton<EzCheats> {
  ENGINE_COMPONENT(EzCheats)
 public:
  void Open();
  void Close();
  bool IsOpen() const { return _open; }
  EzCheatsBuildContext AddTab(EzCheatsTab*& tab, const std::string& name);
  EzCheatsBuildContext AddStaticTab();
  // Throws std::out_of_range for a name no tab has.
  void SwitchToTab(const std::string& name);
  void FixLayout();
  const std::string& ActiveTab() const { return _activeTab; }
  EzCheatsTab* Tab(const std::string& name) const;
  EzCheatsTabSelectorButton* TabButton(const std::string& name) const;
  engine::Transform* TabSelectorContainer() const;

  // Bound to the on-screen win and lose buttons.
  void Win();
  void Lose();

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct TabEntry {
    engine::Ref<EzCheatsTab> page;
    engine::Ref<EzCheatsTabSelectorButton> button;
    EzCheatsBuildContext context;
  };

  engine::Ref<engine::Button> _openButton;
  engine::Ref<engine::Button> _closeButton;
  std::vector<engine::Ref<engine::Object>> _ui;
  engine::AssetRef<engine::Template> _tabContainerTemplate;
  engine::AssetRef<engine::Template> _tabSelectButtonTemplate;
  EzCheatsTemplates _templates;
  engine::Ref<engine::Object> _tabsContainer;
  engine::Ref<engine::Object> _staticTabContainer;
  engine::Ref<engine::Object> _tabSelectorContainer;

  std::map<std::string, TabEntry> _tabs;
  std::vector<std::string> _tabOrder;
  EzCheatsBuildContext::UnsubscribeActions _unsubscribeActions;
  std::string _activeTab;
  bool _open = false;
};

}  // namespace game
