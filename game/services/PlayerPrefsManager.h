#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/common/SceneSingleton.h"

namespace engine {
class PreferenceStore;
}

namespace game {

// The only code that touches saved keys. Every property reads or writes the world's
// preference store on each access, with no cache, so every reader sees the latest write.
class PlayerPrefsManager final : public engine::Component,
                                 public SceneSingleton<PlayerPrefsManager> {
  ENGINE_COMPONENT(PlayerPrefsManager)
 public:
  static constexpr std::string_view kLevel = "Level";
  static constexpr std::string_view kCompleteLevelsCount = "CompleteLevelsCount";
  static constexpr std::string_view kHapticEnabled = "HapticEnabled";
  static constexpr std::string_view kSoundEnabled = "SoundEnabled";
  static constexpr std::string_view kCoins = "Coins";
  static constexpr std::string_view kUpgradeElement = "UpgradeElement";
  static constexpr std::string_view kReachedGoalsTutorial = "ReachedGoalsTutorial";
  static constexpr std::string_view kBooster1Uses = "Booster1Uses";
  static constexpr std::string_view kBooster2Uses = "Booster2Uses";
  static constexpr std::string_view kBooster3Uses = "Booster3Uses";
  static constexpr std::string_view kColorSymbolsEnabled = "ColorSymbolsEnabled";
  static constexpr std::string_view kLanguage = "Language";
  static constexpr std::string_view kLanguageEnd = "Language End";

  // Raised by every write of SoundEnabled, after the store, with the new value.
  engine::Event<bool> SoundEnabledChanged;
  // Raised by every write of ColorSymbolsEnabled, after the store, with the new value.
  engine::Event<bool> ColorSymbolsEnabledChanged;

  int LevelIndex() const;
  void SetLevelIndex(int value);
  int CompleteLevelsCount() const;
  void SetCompleteLevelsCount(int value);
  bool HapticEnabled() const;
  void SetHapticEnabled(bool value);
  bool SoundEnabled() const;
  void SetSoundEnabled(bool value);
  // A symbol on each colour for players who tell colours apart poorly; off by default.
  bool ColorSymbolsEnabled() const;
  void SetColorSymbolsEnabled(bool value);
  // The language the player picked in the settings, or empty. The store keeps integers, so a
  // code of up to eight letters, digits, '-' or '_' is kept as its bytes, the first four under
  // "Language" and the rest under "Language End"; others are not saved.
  std::string Language() const;
  bool SetLanguage(std::string_view code);
  // Coins change only through these, and each change raises the event with the new count
  // (the booster bar's prices turn affordable or not). Sums saturate at the largest count.
  static inline engine::Event<int> CoinsChangedEvent;
  int Coins() const;
  void SetCoins(int value);
  bool CanAfford(int price) const { return Coins() >= price; }
  // The spend check: takes the price only when that many coins are saved.
  bool TrySpendCoins(int price);
  void AddCoins(int amount);
  // A level passed (or, with -1, stepped back): the level, the completed count and the
  // coins move together in one write, so a kill never saves one without the others. The
  // sums saturate and stay at 0 or more. Raises CoinsChangedEvent when coins changed.
  void AdvanceProgress(int levels, int coins);
  // The step as saved: no limit is kept on it, so a reader clamps it to its price list.
  int UpgradeElement() const;
  void SetUpgradeElement(int value);
  bool ReachedGoalsTutorial() const;
  void SetReachedGoalsTutorial(bool value);
  // Absent keys fall back to the booster definitions' InitAmount, read each time.
  int Booster1Uses() const;
  void SetBooster1Uses(int value);
  int Booster2Uses() const;
  void SetBooster2Uses(int value);
  int Booster3Uses() const;
  void SetBooster3Uses(int value);

  // Every saved key at once; each property falls back to its default on the next read.
  void DeleteAll();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::PreferenceStore& Store() const;
  int ReadInt(std::string_view key, int absent) const;
  int ReadNonNegative(std::string_view key, int absent) const;
  void WriteNonNegative(std::string_view key, int value);
  bool ReadBool(std::string_view key, bool absent) const;
  void WriteBool(std::string_view key, bool value);
  int BoosterUses(std::string_view key, size_t entry) const;
};

}  // namespace game
