#include "game/data/GameSettings.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(GameSettings)

void GameSettings::Visit(engine::Fields& f) {
  f("_coinsAddByLevel", _coinsAddByLevel);
  f("_coinsAddByBonusLevel", _coinsAddByBonusLevel);
  f("_coinsAddByBossLevel", _coinsAddByBossLevel);
  f("_extraTimePerBoost", _extraTimePerBoost);
  f("_extraMovesPerBoost", _extraMovesPerBoost);
  f("_transitionToMmOnComplete", _transitionToMmOnComplete);
  f("_apCameraType", _apCameraType);
  f("_boostersStartLevel", _boostersStartLevel);
  f("_intervalBetweenHaptics", _intervalBetweenHaptics);
}

int GameSettings::CoinsFor(LevelType type) const {
  switch (type) {
    case LevelType::Bonus:
      return _coinsAddByBonusLevel;
    case LevelType::Boss:
      return _coinsAddByBossLevel;
    case LevelType::None:
    case LevelType::Tutorial:
    case LevelType::Common:
      break;
  }
  return _coinsAddByLevel;
}

void GameSettings::CheckContent(const ContentReport& report) const {
  // Negative values would take coins, time or moves away where the game means to give them.
  if (_coinsAddByLevel < 0) report("/fields/_coinsAddByLevel", "expected 0 or more");
  // The harder and rarer levels are the ones worth more; paying less there reads as a fault.
  if (_coinsAddByBonusLevel < _coinsAddByLevel) {
    report("/fields/_coinsAddByBonusLevel", "expected at least _coinsAddByLevel");
  }
  if (_coinsAddByBossLevel < _coinsAddByLevel) {
    report("/fields/_coinsAddByBossLevel", "expected at least _coinsAddByLevel");
  }
  if (_extraTimePerBoost < 0) report("/fields/_extraTimePerBoost", "expected 0 or more");
  if (_extraMovesPerBoost < 0) report("/fields/_extraMovesPerBoost", "expected 0 or more");
  if (_intervalBetweenHaptics < 0) report("/fields/_intervalBetweenHaptics", "expected 0 or more");
}

}  // namespace game
