/*
 * Builds the debug panel's content and connects the on-screen cheat buttons to the game. Start
 * subscribes those buttons, adds the static page, fills the general tab and then listens for that
 * tab being shown, so its level picker can follow the running level. Actions that go through a
 * singleton look it up at the moment of the press and do nothing when it is absent. OnDestroy
 * detaches the tab listener and the on-screen button listeners; widgets inside the panel are
 * subscribed through the build context instead.
 */
#include "game/debug/EzCheatsWindow.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/haptics/HapticTypes.h"
#include "game/boosters/UIGameBoosters.h"
#include "game/data/DebugSwitches.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameTimer.h"
#include "game/flow/MovesTracker.h"
#include "game/flow/UIManager.h"
#include "game/services/BoosterUses.h"
#include "game/services/HapticManager.h"
#include "game/services/MusicPlayer.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EzCheatsWindow)

namespace {

GameManager* Manager() {
  return GameManager::Instance();
}

// The result is matched against a running level's object name; a missing or non-string name gives
// an empty string.
std::string TemplateName(const engine::Template& level) {
  const auto name = level.Root().find("name");
  return name != level.Root().end() && name->is_string() ? name->get<std::string>() : "";
}

void ShowAll(std::initializer_list<engine::Ref<engine::Button>*> buttons, bool show) {
  for (auto* button : buttons) {
    if (*button) (*button)->GetObject().SetActive(show);
  }
}

}  // namespace

void EzCheatsWindow::Visit(engine::Fields& f) {
  f("_ezCheats", _ezCheats);
  f("_cheatHandCursor", _cheatHandCursor);
  f("_cheatHandCursorV2", _cheatHandCursorV2);
  f("_fpsUi", _fpsUi);
  f("_winButton", _winButton);
  f("_loseButton", _loseButton);
  f("_previousLevelButton", _previousLevelButton);
  f("_nextLevelButton", _nextLevelButton);
  f("_addTimeButton", _addTimeButton);
  f("_addMovesButton", _addMovesButton);
  f("_emulateMoveButton", _emulateMoveButton);
}

void EzCheatsWindow::Start() {
  // A plain function pointer is enough because the actions passed in capture nothing; they reach
  // the game through singletons.
  const auto listen = [this](engine::Ref<engine::Button>& button, void (*action)()) {
    if (!button) return;
    // The token is kept beside its button because OnDestroy needs both to detach.
    _pressListeners.emplace_back(button, button->OnClick.Subscribe(action));
  };
  listen(_nextLevelButton, [] {
    if (Manager()) Manager()->MoveToNextLevel();
  });
  listen(_previousLevelButton, [] {
    if (Manager()) Manager()->MoveToPreviousLevel();
  });
  listen(_addTimeButton, [] {
    if (GameTimer::Instance()) GameTimer::Instance()->AddTime();
  });
  listen(_addMovesButton, [] {
    if (MovesTracker::Instance()) MovesTracker::Instance()->AddMoves();
  });
  listen(_emulateMoveButton, [] {
    if (MovesTracker::Instance()) MovesTracker::Instance()->EmulateMove();
  });
  ConfigureStaticTag();
  ConfigureGeneralTab();
  // Comes after ConfigureGeneralTab, which sets _generalTab; earlier there would be no tab to
  // subscribe to.
  if (_generalTab) _generalTab->Shown.Subscribe(this, &EzCheatsWindow::RefreshGeneralTab);
}

void EzCheatsWindow::OnDestroy() {
  if (_generalTab) _generalTab->Shown.Unsubscribe(this, &EzCheatsWindow::RefreshGeneralTab);
  for (auto& [button, token] : _pressListeners) {
    if (button) button->OnClick.Unsubscribe(token);
  }
  _pressListeners.clear();
}

void EzCheatsWindow::ConfigureStaticTag() {
  if (!_ezCheats) return;
  _ezCheats->AddStaticTab().Button("Restart", [] {
    if (Manager()) Manager()->Restart();
  });
}

void EzCheatsWindow::GrantBooster(BoosterType type) {
  // Without a bar the use is granted through the preferences; with neither, nothing is granted.
  if (UIGameBoosters* bar = UIGameBoosters::Instance()) {
    bar->AddBooster(type);
  } else if (PlayerPrefsManager* prefs = PlayerPrefsManager::Instance()) {
    BoosterUses::Grant(*prefs, type, 1);
  }
}

void EzCheatsWindow::ConfigureGeneralTab() {
  if (!_ezCheats) return;
  _levels.clear();
  _levelNames.clear();
  if (LevelsContainer* container = Manager() ? Manager()->LevelsContainer() : nullptr) {
    // Tutorials come first and the picker keeps this order, so its value is an index into both
    // lists joined. With 2 tutorials and 5 levels, value 2 is the first entry of Levels, and 2 is
    // the number Launch passes to StartByIndex.
    for (const auto* list : {&container->Tutorials(), &container->Levels()}) {
      for (const auto& level : *list) {
        _levels.push_back(level);
        // An empty entry still takes a place, so that later indexes do not shift.
        _levelNames.push_back(level ? TemplateName(*level) : "");
      }
    }
  }

  EzCheatsTab* tab = nullptr;
  EzCheatsBuildContext t = _ezCheats->AddTab(tab, "General");
  _generalTab = tab;

  t.XLayout().Label("Level Selection");

  engine::Dropdown* levels = nullptr;
  Level* current = Manager() ? Manager()->CurLevel() : nullptr;
  t.XLayout()
      .Dropdown(levels, _levelNames, current ? current->GetObject().Name() : "")
      .Button("Launch", [this] {
        // Reads the member at press time, because it is assigned only after this chain has built
        // the dropdown.
        if (Manager() && _levelSelectionDropdown) {
          Manager()->StartByIndex(_levelSelectionDropdown->Value());
        }
      });
  _levelSelectionDropdown = levels;

  // A switch starts off, with what it controls hidden to match.
  ShowAll({&_previousLevelButton, &_nextLevelButton}, false);
  t.XLayout().Toggle("Switch Prev/Next Level Buttons", false, [this](bool on) {
    ShowAll({&_previousLevelButton, &_nextLevelButton}, on);
  });
  ShowAll({&_addTimeButton, &_addMovesButton, &_emulateMoveButton}, false);
  t.XLayout().Toggle("Switch Lose Condition Mutators", false, [this](bool on) {
    ShowAll({&_addTimeButton, &_addMovesButton, &_emulateMoveButton}, on);
  });

  // One context is kept for the loop, so its buttons share a row; calling t.XLayout() inside the
  // loop would give each button its own.
  auto coins = t.XLayout();
  for (int amount : {-100, 50, 250, 1000}) {
    // The sign of a negative amount comes from to_string, so -100 reads "-100$" and 50 reads
    // "+50$".
    coins.Button((amount > 0 ? "+" : "") + std::to_string(amount) + "$", [amount] {
      if (Manager()) Manager()->AddCurrencyWithUIRefresh(amount);
    });
  }

  auto boosters = t.XLayout();
  for (BoosterType type :
       {BoosterType::Booster_1, BoosterType::Booster_2, BoosterType::Booster_3}) {
    boosters.Button("B" + std::to_string(static_cast<int>(type)) + " + 1",
                    [type] { GrantBooster(type); });
  }

  // The world owns its switches and outlives the panel's buttons.
  DebugSwitches* switches = &GetWorld().System<DebugSwitches>();
  // The initial state is read from the switches, which may already be on when the tab is built.
  t.XLayout().Toggle("Unlimited Moves", switches->UnlimitedMoves(),
                     [switches](bool on) { switches->SetUnlimitedMoves(on); });

  t.XLayout().Button("Reset Saves", [] {
    if (Manager()) Manager()->ResetSaves();
  });

  // The toggle's value is ignored: each change just asks the cursor to switch, so the toggle and
  // the cursor stay in step only while nothing else switches it.
  t.XLayout().Toggle("Switch Cheat Hand", false, [this](bool) {
    if (_cheatHandCursor) _cheatHandCursor->SwitchVisibility();
  });
  t.XLayout().Toggle("Switch Cheat Hand V2", false, [this](bool) {
    if (_cheatHandCursorV2) _cheatHandCursorV2->SwitchVisibility();
  });
  t.XLayout().Toggle("Switch UI Visibility", true, [](bool) {
    if (UIManager::Instance()) UIManager::Instance()->SwitchUIVisibility();
  });
  t.XLayout().Toggle("Switch Level Transition", switches->SmoothLevelTransition(),
                     [switches](bool on) { switches->SetSmoothLevelTransition(on); });

  ShowAll({&_winButton, &_loseButton}, false);
  t.XLayout().Toggle("Switch Win/Lose Buttons", false, [this](bool on) {
    ShowAll({&_winButton, &_loseButton}, on);
  });

  if (_fpsUi) _fpsUi->GetObject().SetActive(false);
  t.XLayout()
      .Toggle("FPS", false,
              [this](bool on) {
                if (_fpsUi) _fpsUi->GetObject().SetActive(on);
              })
      .Button("Next song", [] {
        if (MusicPlayer::Instance()) MusicPlayer::Instance()->PlayNext();
      });

  std::vector<std::string> haptics;
  // The picked index is cast straight to HapticTypes, which relies on the enum's values running
  // from 0 in the order the names are listed.
  for (std::string_view name : engine::EnumNames<engine::HapticTypes>::Get()) {
    haptics.emplace_back(name);
  }
  engine::Dropdown* hapticPicker = nullptr;
  t.XLayout()
      .Dropdown(hapticPicker, haptics, haptics.empty() ? "" : haptics.front())
      .Button("Play Haptic", [this] {
        if (HapticManager::Instance() && _hapticSelectionDropdown) {
          HapticManager::Instance()->Play(
              static_cast<engine::HapticTypes>(_hapticSelectionDropdown->Value()));
        }
      });
  _hapticSelectionDropdown = hapticPicker;
}

void EzCheatsWindow::RefreshGeneralTab() {
  Level* current = Manager() ? Manager()->CurLevel() : nullptr;
  if (!current || !_levelSelectionDropdown) return;
  // The first equal name wins here: with names A, B, A and level A running, the picker goes to 0.
  // A level missing from the list leaves the picker where it was.
  const auto it = std::find(_levelNames.begin(), _levelNames.end(), current->GetObject().Name());
  if (it != _levelNames.end()) {
    _levelSelectionDropdown->SetValueWithoutNotify(static_cast<int>(it - _levelNames.begin()));
  }
}

}  // namespace game
