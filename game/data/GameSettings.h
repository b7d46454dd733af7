/*
 * Holds the game-wide rewards, boost sizes and switches, read through const getters and changed
 * through Visit. CoinsFor picks the reward by level type from the three coin amounts, and
 * CheckContent compares those amounts with each other.
 */
#pragma once
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "game/data/CameraType.h"
#include "game/data/LevelType.h"

namespace game {

class GameSettings final : public engine::Asset {
  ENGINE_ASSET(GameSettings)
 public:
  int CoinsAddByLevel() const { return _coinsAddByLevel; }
  int CoinsAddByBonusLevel() const { return _coinsAddByBonusLevel; }
  int CoinsAddByBossLevel() const { return _coinsAddByBossLevel; }
  // What a won level of this type pays: bonus and boss levels their own amounts, every
  // other type (lessons included) the regular one.
  int CoinsFor(LevelType type) const;
  int ExtraTimePerBoost() const { return _extraTimePerBoost; }
  int ExtraMovesPerBoost() const { return _extraMovesPerBoost; }
  bool TransitionToMmOnComplete() const { return _transitionToMmOnComplete; }
  CameraType APCameraType() const { return _apCameraType; }
  int BoostersStartLevel() const { return _boostersStartLevel; }
  float IntervalBetweenHaptics() const { return _intervalBetweenHaptics; }

  void Visit(engine::Fields& f) override;
  void CheckContent(const ContentReport& report) const override;

 private:
  int _coinsAddByLevel = 15;
  // This and the boss amount may equal the regular one, as the defaults do, but not fall below it:
  // raising _coinsAddByLevel to 20 alone gets both reported.
  int _coinsAddByBonusLevel = 15;
  int _coinsAddByBossLevel = 15;
  int _extraTimePerBoost = 30;
  int _extraMovesPerBoost = 5;
  bool _transitionToMmOnComplete = true;
  CameraType _apCameraType = CameraType::Perspective;
  int _boostersStartLevel = 2;
  float _intervalBetweenHaptics = 0.05f;
};

}  // namespace game
