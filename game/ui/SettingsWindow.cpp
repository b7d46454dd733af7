/*
 * Drives the settings panel: its switches, its language list and what the rest of the game does
 * while it is open. Awake subscribes to the toggles, the localisation and the UI manager, and
 * stores a matching undo for each in _removals, which OnDestroy runs. Show counts the window as
 * open, pauses a running level and refreshes the switches; Hide takes these holds back, and so
 * does destruction. Switches write through to the stored preferences, while a picked language goes
 * to the localisation, whose change event leads back to RefreshLanguage.
 */
#include "game/ui/SettingsWindow.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Fields.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/l10n/LanguageTerms.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/board/Player.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/UIManager.h"
#include "game/services/AudioManager.h"
#include "game/services/PlayerPrefsManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SettingsWindow)
ENGINE_REGISTER_OPERATION(SettingsWindow, Show)
ENGINE_REGISTER_OPERATION(SettingsWindow, Hide)
ENGINE_REGISTER_OPERATION(SettingsWindow, ShowLanguages)
ENGINE_REGISTER_OPERATION(SettingsWindow, HideLanguages)

void SettingsWindow::Visit(engine::Fields& f) {
  TweenAnimatedUIElement::Visit(f);
  f("_hapticToggle", _hapticToggle);
  f("_soundToggle", _soundToggle);
  f("_colorSymbolsToggle", _colorSymbolsToggle);
  f("_languageName", _languageName);
  f("_card", _card);
  f("_languageList", _languageList);
  f("_languageEntries", _languageEntries);
  f("_languageEntry", _languageEntry);
  f("_languageColor", _languageColor);
  f("_currentLanguageColor", _currentLanguageColor);
}

void SettingsWindow::Awake() {
  auto listen = [this](const engine::Ref<SettingsWindowToggle>& toggle,
                       void (SettingsWindow::*fn)()) {
    // A toggle that is absent or has no click event is skipped, and no undo is stored for it.
    engine::Event<>* click = toggle ? toggle->OnClick() : nullptr;
    if (!click) return;
    click->Subscribe(this, fn);
    engine::Ref<SettingsWindowToggle> weak = toggle;
    // The undo holds a weak reference and tests it, since the toggle may be destroyed before the
    // window.
    _removals.push_back([this, weak, fn] {
      if (weak && weak->OnClick()) weak->OnClick()->Unsubscribe(this, fn);
    });
  };
  listen(_hapticToggle, &SettingsWindow::SwitchHaptic);
  listen(_soundToggle, &SettingsWindow::SwitchSound);
  listen(_colorSymbolsToggle, &SettingsWindow::SwitchColorSymbols);
  engine::Localization& l10n = GetWorld().L10n();
  l10n.LanguageChangedEvent.Subscribe(this, &SettingsWindow::RefreshLanguage);
  _removals.push_back([this, &l10n] {
    l10n.LanguageChangedEvent.Unsubscribe(this, &SettingsWindow::RefreshLanguage);
  });
  if (UIManager* ui = UIManager::Instance()) {
    engine::Ref<UIManager> weak = ui;
    ui->EnterStateEvent.Subscribe(this, &SettingsWindow::OnStateEntered);
    _removals.push_back([this, weak] {
      if (weak) weak->EnterStateEvent.Unsubscribe(this, &SettingsWindow::OnStateEntered);
    });
  }
  // Built before the refresh, which colours the entries made here.
  BuildLanguageList();
  RefreshLanguage();
}

void SettingsWindow::OnDestroy() {
  for (auto& remove : _removals) remove();
  _removals.clear();
  // A window destroyed while open must still release the player's input and the clock. After a
  // Hide both calls do nothing, as their flags are already down.
  SetCounted(false);
  PauseLevel(false);
}

// A level waits while the window covers it: its clock and its belt stop, so a timed level
// is not lost to a look at the settings. The window's own animations run on unscaled time.
void SettingsWindow::PauseLevel(bool pause) {
  engine::Time& time = GetWorld().GetTime();
  // The flag keeps a second Show from saving the stopped clock's 0 as the scale to restore.
  if (pause && !_pausedLevel) {
    const UIManager* ui = UIManager::Instance();
    // Outside the action phase nothing is paused and the flag stays down, so the later
    // PauseLevel(false) leaves the time scale alone.
    if (!ui || ui->CurrentState() != UIState::ActionPhase) return;
    _scaleBeforePause = time.TimeScale();
    time.SetTimeScale(0);
    _pausedLevel = true;
  } else if (!pause && _pausedLevel) {
    // Restores the saved scale, not 1, so a level running at 0.5 goes on at 0.5.
    time.SetTimeScale(_scaleBeforePause);
    _pausedLevel = false;
  }
}

void SettingsWindow::SetCounted(bool open) {
  // This window adds at most one to the count, so a repeated Show or a Hide while closed can't
  // unbalance it.
  if (open == _counted) return;
  _counted = open;
  _open += open ? 1 : -1;
  // Input is released by the count, not by this window alone: it asks whether one is still open.
  if (Player* player = Player::Instance()) player->SetBlockedByWindow(AnyOpen());
}

void SettingsWindow::Show() {
  HideLanguages();  // it opens on its card
  TweenAnimatedUIElement::Show();
  SetCounted(true);
  PauseLevel(true);
  // Read from the preferences at each opening, so a value changed elsewhere shows correctly.
  RefreshToggles();
  if (AudioManager* audio = AudioManager::Instance()) audio->SetState(AudioMixerSnapshotType::Menu);
}

void SettingsWindow::Hide() {
  TweenAnimatedUIElement::Hide();
  SetCounted(false);
  PauseLevel(false);
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->SetState(AudioMixerSnapshotType::Resume);
    audio->Play(&audio->GetObject(),
                SettingsFacade::Instance().JuiceSettings().InteractionSounds().ClosePopupSound);
  }
}

void SettingsWindow::RefreshToggles() {
  PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  if (!prefs) return;
  if (_hapticToggle) {
    _hapticToggle->UpdateToggle(prefs->HapticEnabled());
    // Where nothing can vibrate, the haptics row (its name and switch) is left out.
    const bool offered = GetWorld().System<engine::HapticsSystem>().Backend().Offered();
    // The row is the toggle's parent. It is set both ways, so a row hidden earlier returns once
    // haptics are offered.
    if (engine::Transform* row = _hapticToggle->GetTransform().Parent()) {
      row->GetObject().SetActive(offered);
    }
  }
  if (_soundToggle) _soundToggle->UpdateToggle(prefs->SoundEnabled());
  if (_colorSymbolsToggle) _colorSymbolsToggle->UpdateToggle(prefs->ColorSymbolsEnabled());
}

// Flips the stored value, not what the switch displays, then makes the switch follow. Without a
// preferences manager neither changes.
void SettingsWindow::Switch(bool (PlayerPrefsManager::*read)() const,
                            void (PlayerPrefsManager::*write)(bool),
                            const engine::Ref<SettingsWindowToggle>& toggle) {
  PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  if (!prefs) return;
  const bool value = !(prefs->*read)();
  (prefs->*write)(value);
  if (toggle) toggle->UpdateToggle(value);
}

void SettingsWindow::SwitchHaptic() {
  Switch(&PlayerPrefsManager::HapticEnabled, &PlayerPrefsManager::SetHapticEnabled, _hapticToggle);
}

void SettingsWindow::SwitchSound() {
  // The write raises the sound-changed event, which the audio manager follows.
  Switch(&PlayerPrefsManager::SoundEnabled, &PlayerPrefsManager::SetSoundEnabled, _soundToggle);
}

void SettingsWindow::SwitchColorSymbols() {
  Switch(&PlayerPrefsManager::ColorSymbolsEnabled, &PlayerPrefsManager::SetColorSymbolsEnabled,
         _colorSymbolsToggle);
}

void SettingsWindow::BuildLanguageList() {
  if (!_languageEntries || !_languageEntry) return;
  engine::Localization& l10n = GetWorld().L10n();
  auto& assets = GetWorld().Assets();
  const std::vector<std::string> codes = l10n.Languages();
  const int columns = 2;
  // Rounds up: 5 languages in 2 columns give (5 + 1) / 2 = 3 rows. The minimum of 1 covers an
  // empty list.
  const int rows = std::max(1, (static_cast<int>(codes.size()) + columns - 1) / columns);
  const glm::vec2 gap{24, 18};  // canvas units between entries
  for (size_t i = 0; i < codes.size(); ++i) {
    engine::Object* entry =
        GetWorld().Instantiate(*_languageEntry, &_languageEntries->GetTransform());
    if (!entry) return;
    const std::string& code = codes[i];
    entry->SetName("Language " + code);
    // Entries fill row by row: index 3 lands in row 1, column 1.
    const int row = static_cast<int>(i) / columns, column = static_cast<int>(i) % columns;
    if (engine::RectTransform* rect = engine::RectTransform::Of(*entry)) {
      // Anchors are fractions of the parent with y growing upwards, so rows are subtracted from 1
      // to start at the top. With 3 rows, index 3 spans x from 0.5 to 1 and y from 1/3 to 2/3.
      rect->SetAnchors(
          {static_cast<float>(column) / columns, 1 - static_cast<float>(row + 1) / rows},
          {static_cast<float>(column + 1) / columns, 1 - static_cast<float>(row) / rows});
      rect->SetAnchoredPosition({0, 0});
      // With stretched anchors the size is relative to the anchored cell, so the negative gap
      // makes each entry 24 narrower and 18 lower than its cell.
      rect->SetSizeDelta(-gap);
    }
    // A language is named in itself, so a player can find their own.
    const std::string path = "Localization/" + code;
    auto terms = assets.Load<engine::LanguageTerms>(path);
    if (auto* label = entry->GetComponentInChildren<engine::TextLabel>(true)) {
      // The bare code stands in when the terms can't be loaded or carry no display name.
      label->SetText(terms && !terms->_displayName.empty() ? terms->_displayName : code);
    }
    if (auto* button = entry->GetComponent<engine::Button>()) {
      // The handler keeps its own copy of the code, because the list it comes from ends with this
      // method.
      button->OnClick.Subscribe([this, code] { PickLanguage(code); });
    }
    _entries.emplace_back(code, engine::Ref<engine::Object>(entry));
  }
}

void SettingsWindow::ShowLanguages() {
  // Without a list the card stays up, so the window isn't left empty.
  if (!_languageList) return;
  _languageList->SetActive(true);
  if (_card) _card->SetActive(false);
}

void SettingsWindow::HideLanguages() {
  if (_languageList) _languageList->SetActive(false);
  if (_card) _card->SetActive(true);
}

void SettingsWindow::PickLanguage(const std::string& code) {
  // The choice is stored only if the localisation accepts it; the list closes either way.
  if (GetWorld().L10n().SetLanguage(code)) {
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::Instance()) prefs->SetLanguage(code);
  }
  HideLanguages();
}

void SettingsWindow::RefreshLanguage() {
  engine::Localization& l10n = GetWorld().L10n();
  // The shown language's entry stands out.
  for (auto& [code, entry] : _entries) {
    if (!entry) continue;
    if (auto* image = entry->GetComponent<engine::Image>()) {
      image->SetColor(code == l10n.CurrentLanguage() ? _currentLanguageColor : _languageColor);
    }
  }
  if (!_languageName) return;
  const std::string path = "Localization/" + l10n.CurrentLanguage();
  auto& assets = GetWorld().Assets();
  // Existence is checked before loading; a language without a terms asset is shown by its code.
  auto terms = assets.Exists(path) ? assets.Load<engine::LanguageTerms>(path) : nullptr;
  _languageName->SetText(terms ? terms->_displayName : l10n.CurrentLanguage());
}

void SettingsWindow::OnStateEntered(UIState) {
  // Entering whatever state closes an open window. The test keeps a closed one from playing the
  // close sound and switching the audio state at each change.
  if (IsShown()) Hide();
}

}  // namespace game
