/*
 * Runs a tabbed cheat panel whose pages and selector buttons are cloned from templates. AddTab
 * records each pair under a unique name and returns a build context for filling the page; the
 * first tab added becomes the active one. SwitchToTab changes which page shows, while Open and
 * Close activate or deactivate the listed UI objects. Build contexts receive pointers to the
 * panel's own template set and unsubscribe list, and OnDestroy runs that list.
 */
#include "game/debug/EzCheats.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DebugSwitches.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/GameManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EzCheats)
ENGINE_REGISTER_OPERATION(EzCheats, Open)
ENGINE_REGISTER_OPERATION(EzCheats, Close)
ENGINE_REGISTER_OPERATION(EzCheats, Win)
ENGINE_REGISTER_OPERATION(EzCheats, Lose)

namespace {

// Accepts null and skips objects without a RectTransform, so callers can pass optional containers
// directly.
void Rebuild(engine::Transform* t) {
  if (!t) return;
  if (auto* rect = engine::RectTransform::Of(t->GetObject())) {
    engine::LayoutGroup::RebuildLayoutImmediate(*rect);
  }
}

}  // namespace

void EzCheats::Visit(engine::Fields& f) {
  f("_openButton", _openButton);
  f("_closeButton", _closeButton);
  f("_ui", _ui);
  f("_tabContainerTemplate", _tabContainerTemplate);
  f("_tabSelectButtonTemplate", _tabSelectButtonTemplate);
  f("_templates", _templates);
  f("_tabsContainer", _tabsContainer);
  f("_staticTabContainer", _staticTabContainer);
  f("_tabSelectorContainer", _tabSelectorContainer);
}

void EzCheats::Awake() {
  // Closing first hides the panel whatever active state its objects were authored with.
  Close();
  RegisterInstance();
  // Hidden from players: without the switch the corner press is not even there.
  if (_openButton) _openButton->GetObject().SetActive(DebugSwitches::PanelAllowed());
}

void EzCheats::Start() {
  if (_openButton) _openButton->OnClick.Subscribe(this, &EzCheats::Open);
  if (_closeButton) _closeButton->OnClick.Subscribe(this, &EzCheats::Close);
}

void EzCheats::Update() {
  const engine::Input& input = GetWorld().GetInput();
  if (!input.GetKeyDown(engine::Key::BackQuote) && !input.GetKeyDown(engine::Key::F1)) return;
  // The switch is read on each key press, so it governs closing by key as well as opening.
  if (!DebugSwitches::PanelAllowed()) return;
  if (_open) {
    Close();
  } else {
    Open();
  }
}

void EzCheats::OnDestroy() {
  if (_openButton) _openButton->OnClick.Unsubscribe(this, &EzCheats::Open);
  if (_closeButton) _closeButton->OnClick.Unsubscribe(this, &EzCheats::Close);
  // The tab click handlers capture this panel, so they have to be detached before it goes away.
  for (auto& unsubscribe : _unsubscribeActions) unsubscribe();
  _unsubscribeActions.clear();
  UnregisterInstance();
}

void EzCheats::Open() {
  _open = true;
  for (auto& object : _ui) {
    if (object) object->SetActive(true);
  }
  FixLayout();
  if (EzCheatsTab* tab = Tab(_activeTab)) tab->InitiateShow();
}

void EzCheats::Close() {
  _open = false;
  for (auto& object : _ui) {
    if (object) object->SetActive(false);
  }
}

EzCheatsTab* EzCheats::Tab(const std::string& name) const {
  const auto it = _tabs.find(name);
  // Null covers two cases: no tab has this name, or its page is not there.
  return it == _tabs.end() ? nullptr : it->second.page.Get();
}

EzCheatsTabSelectorButton* EzCheats::TabButton(const std::string& name) const {
  const auto it = _tabs.find(name);
  return it == _tabs.end() ? nullptr : it->second.button.Get();
}

engine::Transform* EzCheats::TabSelectorContainer() const {
  return _tabSelectorContainer ? &_tabSelectorContainer->GetTransform() : nullptr;
}

EzCheatsBuildContext EzCheats::AddTab(EzCheatsTab*& tab, const std::string& name) {
  // Tested before anything is instantiated, so a duplicate name leaves no stray page or button
  // behind.
  if (_tabs.count(name)) throw std::invalid_argument("A tab named " + name + " already exists");
  engine::World& world = GetWorld();
  tab = nullptr;
  if (_tabContainerTemplate && _tabsContainer) {
    if (engine::Object* page =
            world.Instantiate(*_tabContainerTemplate, &_tabsContainer->GetTransform())) {
      tab = page->GetComponentInChildren<EzCheatsTab>(true);
    }
  }
  EzCheatsTabSelectorButton* button = nullptr;
  if (_tabSelectButtonTemplate && _tabSelectorContainer) {
    if (engine::Object* copy =
            world.Instantiate(*_tabSelectButtonTemplate, &_tabSelectorContainer->GetTransform())) {
      button = copy->GetComponentInChildren<EzCheatsTabSelectorButton>(true);
    }
  }
  // Without a page the context gets a null container, yet the tab is still recorded and its name
  // taken.
  EzCheatsBuildContext context(tab ? tab->Container() : nullptr, &_templates, &_unsubscribeActions);
  if (button) {
    button->SetText(name);
    if (engine::Event<>* click = button->OnClick()) {
      // The name is captured by value because the handler outlives this call's parameter.
      const auto token = click->Subscribe([this, name] { SwitchToTab(name); });
      engine::Ref<EzCheatsTabSelectorButton> alive = button;
      // The button may be destroyed before the list runs, so the callback holds a Ref and tests it
      // before unsubscribing.
      _unsubscribeActions.push_back([alive, token] {
        if (alive && alive->OnClick()) alive->OnClick()->Unsubscribe(token);
      });
    }
  }
  _tabs.emplace(name, TabEntry{tab, button, context});
  _tabOrder.push_back(name);
  // Counted after the insertion, so a size of 1 means this is the first tab; later ones start
  // inactive.
  const bool first = _tabs.size() == 1;
  if (first) _activeTab = name;
  if (tab) tab->GetObject().SetActive(first);
  if (button) button->SetActive(first);
  // The selector bar appears once there are two tabs to choose between.
  if (_tabSelectorContainer) _tabSelectorContainer->SetActive(_tabs.size() > 1);
  return context;
}

// The page is not entered in the tab table, so it has no selector button, and SwitchToTab and
// FixLayout pass it by.
EzCheatsBuildContext EzCheats::AddStaticTab() {
  EzCheatsTab* tab = nullptr;
  if (_tabContainerTemplate && _staticTabContainer) {
    if (engine::Object* page =
            GetWorld().Instantiate(*_tabContainerTemplate, &_staticTabContainer->GetTransform())) {
      tab = page->GetComponentInChildren<EzCheatsTab>(true);
    }
  }
  return EzCheatsBuildContext(tab ? tab->Container() : nullptr, &_templates, &_unsubscribeActions);
}

void EzCheats::SwitchToTab(const std::string& name) {
  // Tab returns null for an unknown name, but here it throws, before the active tab is changed.
  if (!_tabs.count(name)) throw std::out_of_range("No tab named " + name);
  _activeTab = name;
  for (auto& [tabName, entry] : _tabs) {
    const bool active = tabName == name;
    if (entry.page) entry.page->GetObject().SetActive(active);
    if (entry.button) entry.button->SetActive(active);
  }
  if (EzCheatsTab* tab = Tab(name)) tab->InitiateShow();
  FixLayout();
}

void EzCheats::FixLayout() {
  // Pages are rebuilt in the order they were added, hidden ones included, and the selector bar
  // comes last.
  for (const std::string& name : _tabOrder) {
    if (EzCheatsTab* tab = Tab(name)) Rebuild(tab->Container());
  }
  Rebuild(TabSelectorContainer());
}

void EzCheats::Win() {
  GameManager* manager = GameManager::Instance();
  // Without a manager or a current level this does nothing, so the operation can be invoked
  // outside play.
  if (Level* level = manager ? manager->CurLevel() : nullptr) level->Win();
}

void EzCheats::Lose() {
  GameManager* manager = GameManager::Instance();
  if (Level* level = manager ? manager->CurLevel() : nullptr) level->Lose();
}

}  // namespace game
