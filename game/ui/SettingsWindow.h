#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/UIState.h"
#include "game/ui/SettingsWindowToggle.h"
#include "game/ui/TweenAnimatedUIElement.h"

namespace game {

class PlayerPrefsManager;

// The settings window: switches for sound, haptics and colour symbols kept in saved
// progress, and the language of the texts. The mix is dimmed to the menu snapshot while
// it is open; a change of the UI state closes it.
class SettingsWindow final : public TweenAnimatedUIElement {
  ENGINE_COMPONENT(SettingsWindow)
 public:
  void Show() override;
  void Hide() override;
  void SwitchHaptic();
  void SwitchSound();
  void SwitchColorSymbols();
  // The list of the shipped languages, each named in itself, in place of the card; a pick
  // shows and saves that language and brings the card back.
  void ShowLanguages();
  void HideLanguages();
  void PickLanguage(const std::string& code);

  // Whether a settings window is shown; the board takes no taps meanwhile.
  static bool AnyOpen() { return _open > 0; }

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetCounted(bool open);
  // Inverts one saved switch and shows the new value on its toggle.
  void Switch(bool (PlayerPrefsManager::*read)() const, void (PlayerPrefsManager::*write)(bool),
              const engine::Ref<SettingsWindowToggle>& toggle);
  void RefreshToggles();
  void RefreshLanguage();
  // One entry per shipped language in the list's rectangle: two columns, as many rows as
  // they need, each entry a share of it, so the list fits the card at every screen size.
  void BuildLanguageList();
  void OnStateEntered(UIState state);
  void PauseLevel(bool pause);

  engine::Ref<SettingsWindowToggle> _hapticToggle;
  engine::Ref<SettingsWindowToggle> _soundToggle;
  engine::Ref<SettingsWindowToggle> _colorSymbolsToggle;
  engine::Ref<engine::TextLabel> _languageName;
  engine::Ref<engine::Object> _card;
  engine::Ref<engine::Object> _languageList;
  engine::Ref<engine::RectTransform> _languageEntries;
  engine::AssetRef<engine::Template> _languageEntry;
  engine::Color _languageColor;
  engine::Color _currentLanguageColor;
  // The built entries by language code.
  std::vector<std::pair<std::string, engine::Ref<engine::Object>>> _entries;
  // Listeners added here, each with its removal.
  std::vector<std::function<void()>> _removals;
  bool _counted = false;
  bool _pausedLevel = false;
  float _scaleBeforePause = 1;

  static inline int _open = 0;
};

}  // namespace game
