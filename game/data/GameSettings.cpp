#include "game/data/GameSettings.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(GameSettings)

void GameSettings::Visit(engine::Fields& f) {
  f("_coinsAddByLevel", _coinsAddByLevel);
  f("_extraTimePerBoost", _extraTimePerBoost);
  f("_extraMovesPerBoost", _extraMovesPerBoost);
  f("_transitionToMmOnComplete", _transitionToMmOnComplete);
  f("_apCameraType", _apCameraType);
  f("_boostersStartLevel", _boostersStartLevel);
  f("_intervalBetweenHaptics", _intervalBetweenHaptics);
}

void GameSettings::CheckContent(const ContentReport& report) const {
  // Negative values would take coins, time or moves away where the game means to give them.
  if (_coinsAddByLevel < 0) report("/fields/_coinsAddByLevel", "expected 0 or more");
  if (_extraTimePerBoost < 0) report("/fields/_extraTimePerBoost", "expected 0 or more");
  if (_extraMovesPerBoost < 0) report("/fields/_extraMovesPerBoost", "expected 0 or more");
  if (_intervalBetweenHaptics < 0) report("/fields/_intervalBetweenHaptics", "expected 0 or more");
}

}  // namespace game
