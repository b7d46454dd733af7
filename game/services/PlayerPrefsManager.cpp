/*
 * Turns typed getters and setters into integer reads and writes on the world's preference store.
 * Counts are clamped to 0 or more both when written and when read, booleans are kept as 0 or 1,
 * and a language code is packed into two integers. Setters that have listeners store first and
 * raise their event afterwards, so a handler that reads back sees the new value. Awake must run
 * before other code can reach the instance, and it also applies the saved language.
 */
#include "game/services/PlayerPrefsManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/common/Saturating.h"
#include "game/data/SettingsFacade.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerPrefsManager)

void PlayerPrefsManager::Awake() {
  RegisterInstance();
  // Progress never goes back when two tabs' writes are merged.
  for (std::string_view key : {kLevel, kCompleteLevelsCount}) Store().KeepLargest(key);
  // The player's own pick, unless this run was asked for a language.
  engine::Localization& l10n = GetWorld().L10n();
  if (const std::string saved = Language(); !saved.empty() && !l10n.Chosen()) {
    l10n.SetLanguage(saved);  // one no longer shipped leaves the locale's
  }
}

void PlayerPrefsManager::OnDestroy() {
  UnregisterInstance();
}

engine::PreferenceStore& PlayerPrefsManager::Store() const {
  return GetWorld().Prefs();
}

int PlayerPrefsManager::ReadInt(std::string_view key, int absent) const {
  return Store().GetInt(key, absent);
}

// Clamped on reading too, since a stored value need not have come through WriteNonNegative: a
// saved -3 reads as 0.
int PlayerPrefsManager::ReadNonNegative(std::string_view key, int absent) const {
  return std::max(ReadInt(key, absent), 0);
}

void PlayerPrefsManager::WriteNonNegative(std::string_view key, int value) {
  Store().SetInt(key, std::max(value, 0));
}

bool PlayerPrefsManager::ReadBool(std::string_view key, bool absent) const {
  // Absence is checked apart from the value, so a stored 0 stays false even where the default is
  // true. Once the key exists, 1 alone means true; a stored 5 reads as false.
  if (!Store().HasKey(key)) return absent;
  return Store().GetInt(key) == 1;
}

void PlayerPrefsManager::WriteBool(std::string_view key, bool value) {
  Store().SetInt(key, value ? 1 : 0);
}

// A saved 0 counts as present, so a player who used up a booster does not get the starting amount
// back. The definitions are consulted only when the key is absent, and an entry without a
// definition then throws instead of yielding a made-up count.
int PlayerPrefsManager::BoosterUses(std::string_view key, size_t entry) const {
  if (Store().HasKey(key)) return std::max(Store().GetInt(key), 0);
  const auto& boosters = SettingsFacade::Instance().BoostersCollection().BoostersData();
  if (entry >= boosters.size() || !boosters[entry]) {
    throw std::out_of_range("no booster definition " + std::to_string(entry) +
                            " for the default of " + std::string(key));
  }
  return boosters[entry]->InitAmount();
}

int PlayerPrefsManager::LevelIndex() const {
  return ReadNonNegative(kLevel, 0);
}
void PlayerPrefsManager::SetLevelIndex(int value) {
  WriteNonNegative(kLevel, value);
}

int PlayerPrefsManager::CompleteLevelsCount() const {
  return ReadNonNegative(kCompleteLevelsCount, 0);
}
void PlayerPrefsManager::SetCompleteLevelsCount(int value) {
  WriteNonNegative(kCompleteLevelsCount, value);
}

bool PlayerPrefsManager::HapticEnabled() const {
  return ReadBool(kHapticEnabled, true);
}
void PlayerPrefsManager::SetHapticEnabled(bool value) {
  WriteBool(kHapticEnabled, value);
}

bool PlayerPrefsManager::SoundEnabled() const {
  return ReadBool(kSoundEnabled, true);
}
void PlayerPrefsManager::SetSoundEnabled(bool value) {
  WriteBool(kSoundEnabled, value);
  SoundEnabledChanged.Invoke(value);
}

bool PlayerPrefsManager::ColorSymbolsEnabled() const {
  return ReadBool(kColorSymbolsEnabled, false);
}
void PlayerPrefsManager::SetColorSymbolsEnabled(bool value) {
  WriteBool(kColorSymbolsEnabled, value);
  ColorSymbolsEnabledChanged.Invoke(value);
}

namespace {
// Plain ASCII ranges, independent of the C locale. None of these characters is a zero byte, which
// lets zero mark the end of a packed code, and none sets a byte's top bit, so four of them fit a
// non-negative int32_t.
bool LanguageChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}
}  // namespace

namespace {
// Up to four bytes of a code, the first in the lowest; false for what this game never wrote.
bool Unpack(uint32_t packed, std::string& code) {
  // Reads from the lowest byte up and appends to the code, so a second call can continue the same
  // string. For 0x6e65 it takes 0x65 'e', then 0x6e 'n', then meets zero with nothing above it and
  // accepts "en". A packed 0 is accepted and appends nothing.
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((packed >> (8 * i)) & 0xff);
    // Only zeros follow the code's end in a value this game wrote.
    if (c == 0) return (packed >> (8 * i)) == 0;
    if (!LanguageChar(c)) return false;
    code += c;
  }
  return true;
}
uint32_t Pack(std::string_view part) {
  uint32_t packed = 0;
  for (size_t i = 0; i < part.size() && i < 4; ++i) {
    // The cast through unsigned char stops a negative char from spreading its sign into the higher
    // bytes.
    packed |= static_cast<uint32_t>(static_cast<unsigned char>(part[i])) << (8 * i);
  }
  return packed;
}
}  // namespace

std::string PlayerPrefsManager::Language() const {
  if (!Store().HasKey(kLanguage)) return {};
  std::string code;
  // Zero unpacks successfully to an empty code, so emptiness is tested separately; without a first
  // part there is no language.
  if (!Unpack(static_cast<uint32_t>(Store().GetInt(kLanguage)), code) || code.empty()) return {};
  if (Store().HasKey(kLanguageEnd)) {
    const size_t head = code.size();
    if (!Unpack(static_cast<uint32_t>(Store().GetInt(kLanguageEnd)), code)) return {};
    // SetLanguage fills the end only once the first part holds four characters, so "en" followed
    // by "R" is refused rather than read as "enR".
    if (head < 4 && code.size() > head) return {};  // an end after a short head: not ours
  }
  return code;
}

bool PlayerPrefsManager::SetLanguage(std::string_view code) {
  // The whole code is checked before anything is stored, so a refused one leaves the earlier
  // choice in place.
  if (code.empty() || code.size() > 8 || !std::all_of(code.begin(), code.end(), LanguageChar)) {
    return false;
  }
  const std::string_view end = code.size() > 4 ? code.substr(4) : std::string_view{};
  // Both parts are written even when the end is empty. "pt-BR" is stored as "pt-B" and "R";
  // choosing "en" afterwards must reset the end to 0, or the old "R" would stay behind and make
  // the saved pair unreadable.
  const engine::PreferenceValue values[] = {
      {kLanguage, static_cast<int32_t>(Pack(code.substr(0, 4)))},
      {kLanguageEnd, static_cast<int32_t>(Pack(end))}};
  Store().SetInts(values);
  return true;
}

int PlayerPrefsManager::Coins() const {
  return ReadNonNegative(kCoins, 0);
}
void PlayerPrefsManager::SetCoins(int value) {
  WriteNonNegative(kCoins, value);
  // Sends the count as read back, not the argument: SetCoins(-5) stores 0 and listeners get 0.
  CoinsChangedEvent.Invoke(Coins());
}
bool PlayerPrefsManager::TrySpendCoins(int price) {
  const int coins = Coins();
  // A negative price is refused because subtracting it would add coins. A price equal to the
  // balance passes and leaves 0.
  if (price < 0 || coins < price) return false;
  SetCoins(coins - price);
  return true;
}
void PlayerPrefsManager::AddCoins(int amount) {
  // A negative amount larger than the balance ends at 0 through SetCoins: 5 coins and -8 give -3,
  // stored as 0.
  SetCoins(SaturatingAdd(Coins(), amount));
}

void PlayerPrefsManager::AdvanceProgress(int levels, int coins) {
  // The new values are all computed from the store before the write. Stepping back from level 0
  // gives -1, which the clamp returns to 0.
  const engine::PreferenceValue values[] = {
      {kLevel, std::max(SaturatingAdd(LevelIndex(), levels), 0)},
      {kCompleteLevelsCount, std::max(SaturatingAdd(CompleteLevelsCount(), levels), 0)},
      {kCoins, std::max(SaturatingAdd(Coins(), coins), 0)},
  };
  // Coins must stay last in the array: with no coins to add, the span covers just the first two
  // entries and the coin key is left untouched.
  Store().SetInts(std::span<const engine::PreferenceValue>(values, coins == 0 ? 2 : 3));
  if (coins != 0) CoinsChangedEvent.Invoke(Coins());
}

int PlayerPrefsManager::UpgradeElement() const {
  return ReadInt(kUpgradeElement, 0);
}
void PlayerPrefsManager::SetUpgradeElement(int value) {
  Store().SetInt(kUpgradeElement, value);
}

bool PlayerPrefsManager::ReachedGoalsTutorial() const {
  return ReadBool(kReachedGoalsTutorial, true);
}
void PlayerPrefsManager::SetReachedGoalsTutorial(bool value) {
  WriteBool(kReachedGoalsTutorial, value);
}

int PlayerPrefsManager::Booster1Uses() const {
  return BoosterUses(kBooster1Uses, 0);
}
void PlayerPrefsManager::SetBooster1Uses(int value) {
  WriteNonNegative(kBooster1Uses, value);
}
int PlayerPrefsManager::Booster2Uses() const {
  return BoosterUses(kBooster2Uses, 1);
}
void PlayerPrefsManager::SetBooster2Uses(int value) {
  WriteNonNegative(kBooster2Uses, value);
}
int PlayerPrefsManager::Booster3Uses() const {
  return BoosterUses(kBooster3Uses, 2);
}
void PlayerPrefsManager::SetBooster3Uses(int value) {
  WriteNonNegative(kBooster3Uses, value);
}

void PlayerPrefsManager::DeleteAll() {
  Store().DeleteAll();
  // Read after the erase, so listeners receive the default of 0.
  CoinsChangedEvent.Invoke(Coins());
}

}  // namespace game
