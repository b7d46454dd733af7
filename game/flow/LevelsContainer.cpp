/*
 * Turns the saved level index into a template and a palette. Indices below the tutorial count pick
 * a tutorial, and the rest run over the regular list in repeated passes. GetLevelTemplate can
 * write a moved index back to PlayerPrefsManager, so calling it may change the player's saved
 * position.
 */
#include "game/flow/LevelsContainer.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/data/TypeRegistry.h"
#include "game/common/Saturating.h"
#include "game/services/PlayerPrefsManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LevelsContainer)

namespace {

// Bounds the search, so a list made up only of tutorial entries ends in null instead of looping
// forever.
constexpr int kMaxTutorialSkips = 15;

int SavedIndex() {
  const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  return prefs ? prefs->LevelIndex() : 0;
}

void SetSavedIndex(int index) {
  if (PlayerPrefsManager* prefs = PlayerPrefsManager::Instance()) prefs->SetLevelIndex(index);
}

// Non-negative remainder; wide, as a saved index plus an authored skip can pass int's end.
int Mod(int64_t a, int n) {
  const auto r = static_cast<int>(a % n);
  // The C++ remainder takes the sign of the dividend: -1 % 5 is -1, and adding 5 gives 4.
  return r < 0 ? r + n : r;
}

}  // namespace

void LevelsContainer::Awake() {
  _paletteSetter = GetComponent<PaletteSetter>();
}

// Reads the type from the template's data without building the level. The first Level component
// decides; its field may be a number or an enum name, whose place in the name list is the value. A
// missing or unknown entry gives None.
LevelType LevelsContainer::TemplateLevelType(const engine::Template& level) {
  const auto& components = level.Root().find("components");
  if (components == level.Root().end() || !components->is_array()) return LevelType::None;
  for (const auto& c : *components) {
    if (c.value("type", "") != "Level") continue;
    const auto fields = c.find("fields");
    if (fields == c.end() || !fields->is_object()) return LevelType::None;
    const auto type = fields->find("_levelType");
    if (type == fields->end()) return LevelType::None;
    if (type->is_number_integer()) return static_cast<LevelType>(type->get<int>());
    if (!type->is_string()) return LevelType::None;
    const auto names = engine::EnumNames<LevelType>::Get();
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == type->get_ref<const std::string&>()) return static_cast<LevelType>(i);
    }
    return LevelType::None;
  }
  return LevelType::None;
}

bool LevelsContainer::IsTutorial(size_t position) const {
  const engine::Template* t = _listLevels[position].Get();
  return t && TemplateLevelType(*t) == LevelType::Tutorial;
}

const engine::Template* LevelsContainer::GetLevelTemplate() {
  int saved = SavedIndex();
  SetLevelPalettes(saved);
  const int tutorials = static_cast<int>(_listTutors.size());
  if (saved < tutorials) return _listTutors[static_cast<size_t>(std::max(saved, 0))].Get();
  const int n = static_cast<int>(_listLevels.size());
  if (n <= 0) return nullptr;
  // With 3 tutorials and 10 regular levels, a saved index of 25 gives rel 22, pass 2 and position
  // 2.
  const int rel = saved - tutorials;
  const int pass = rel / n;
  int position = rel % n;
  // Each later pass begins by jumping over the authored skip. With 3 tutorials, 10 levels and a
  // skip of 2, index 13 has position 0, so 15 is saved and position 2 is used.
  if (position == 0 && pass >= 1) {
    saved = SaturatingAdd(saved, _skipLevelsForLoop);
    SetSavedIndex(saved);
    position = Mod(int64_t{rel} + _skipLevelsForLoop, n);
  }
  // The first pass plays tutorial-type entries where they stand; only later passes step over them.
  if (pass <= 0 || !IsTutorial(static_cast<size_t>(position))) {
    return _listLevels[static_cast<size_t>(position)].Get();
  }
  // At the end of int there is no index past the tutorial: the skips go back instead.
  const int step = saved > std::numeric_limits<int>::max() - kMaxTutorialSkips ? -1 : 1;
  for (int skip = 1; skip <= kMaxTutorialSkips; ++skip) {
    saved += step;
    SetSavedIndex(saved);
    position = Mod(saved - tutorials, n);
    if (skip < kMaxTutorialSkips && !IsTutorial(static_cast<size_t>(position))) {
      return _listLevels[static_cast<size_t>(position)].Get();
    }
  }
  return nullptr;
}

void LevelsContainer::SetLevelPalettes(int levelIndex) {
  if (_paletteGroups.empty()) return;
  if (!_paletteSetter) _paletteSetter = GetComponent<PaletteSetter>();
  const int tutorials = static_cast<int>(_listTutors.size());
  const PaletteHolder* palette = nullptr;
  if (levelIndex < tutorials) {
    palette = _tutorialsPalette.Get();
  } else if (_paletteGroups.size() == 1) {
    palette = _paletteGroups.front().PaletteHolder.Get();
  } else {
    const int n = static_cast<int>(_listLevels.size());
    const int a = n == 0 ? levelIndex - tutorials : Mod(levelIndex - tutorials, n);
    const PaletteByGroup* chosen = &_paletteGroups.back();
    for (size_t i = 0; i + 1 < _paletteGroups.size(); ++i) {
      // StartFrom counts from 1 and the position from 0. With two groups starting at 1 and 6, the
      // first covers positions 0 to 4, and position 5 matches no range and keeps the last group.
      if (_paletteGroups[i].StartFrom - 1 <= a && a < _paletteGroups[i + 1].StartFrom - 1) {
        chosen = &_paletteGroups[i];
        break;
      }
    }
    palette = chosen->PaletteHolder.Get();
  }
  if (palette && _paletteSetter) _paletteSetter->SetColors(*palette);
}

int LevelsContainer::TutorialLevelsBehind(int levelIndex) const {
  if (levelIndex < 0) return 0;
  int count = 0;
  // Widened before adding one, so the largest int does not overflow. The entry at levelIndex is
  // included.
  const size_t end = std::min(static_cast<size_t>(levelIndex) + 1, _listLevels.size());
  for (size_t i = 0; i < end; ++i) {
    if (IsTutorial(i)) ++count;
  }
  return count;
}

}  // namespace game
